#pragma once

#include <array>
#include <cstdint>

#include "demo/homography.hpp"
#include "demo/ppm.hpp"

namespace planefront {

// The upright rectangle the surface is unfolded into.
inline constexpr int output_width = 300;
inline constexpr int output_height = 200;

// Corners of a width × height rectangle with its y axis pointing up: (0, 0), (width, 0),
// (width, height), (0, height).
std::array<demo::HomPoint2, 4> rectangle_corners(int width, int height);

// Where the surface's corners lie in the photograph, the points the rectangle corners map to:
// lower left, lower right, upper right, upper left (x to the right, y down).
inline constexpr std::array<demo::HomPoint2, 4> to = {
    {{455, 806, 1}, {779, 537, 1}, {803, 202, 1}, {440, 332, 1}}};

// The homography from rectangle coordinates to photograph pixel positions.
demo::Matrix3 rectifying_homography();

// Fills out (output_width × output_height RGB) by inverse mapping: output pixel (j, i) copies
// the photograph pixel that h sends rectangle point (j, output_height − i) to, so output row 0
// is the rectangle's top edge. A position outside the photograph gives a black pixel.
void rectify(const std::uint8_t* photo, int photo_width, int photo_height, const demo::Matrix3& h,
             std::uint8_t* out);

// The smallest photograph that holds every pixel rectify samples through h: one past the
// largest column and the largest row it reads (negative positions are never inside anyway).
demo::PixelPos sampled_extent(const demo::Matrix3& h);

}  // namespace planefront
