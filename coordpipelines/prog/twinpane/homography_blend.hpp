#pragma once

#include <array>
#include <cstdint>

#include "demo/homography.hpp"

namespace twinpane {

// Four scene points as they appear in the second picture (from) and in the first (to).
inline constexpr std::array<demo::HomPoint2, 4> second_points = {
    {{811, 173, 1}, {985, 251, 1}, {763, 371, 1}, {904, 443, 1}}};
inline constexpr std::array<demo::HomPoint2, 4> first_points = {
    {{831, 281, 1}, {948, 423, 1}, {788, 505, 1}, {874, 641, 1}}};

// The homography from second-picture positions to first-picture positions.
demo::Matrix3 blend_homography();

struct PictureView {
    const std::uint8_t* pixels;
    int width;
    int height;
};

// Fills out (second's size, RGB) by mapping each pixel (j, i) of the second picture through h into
// the first. Where the mapped position lies inside the first picture, leaving out its row 0 and
// column 0, the output is the average of the two pixels, rounded down; elsewhere it is the
// second picture's pixel. Each picture is indexed with its own size.
void blend(PictureView first, PictureView second, const demo::Matrix3& h, std::uint8_t* out);

}  // namespace twinpane
