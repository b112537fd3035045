#pragma once

#include <array>
#include <cstdint>

#include "demo/homography.hpp"
#include "demo/ppm.hpp"

namespace twinpane {

// Four scene points: point k of from lies in the second picture, point k of to is the same
// scene point in the first.
inline constexpr std::array<demo::HomPoint2, 4> from = {
    {{811, 173, 1}, {985, 251, 1}, {763, 371, 1}, {904, 443, 1}}};
inline constexpr std::array<demo::HomPoint2, 4> to = {
    {{831, 281, 1}, {948, 423, 1}, {788, 505, 1}, {874, 641, 1}}};

// The homography from second-picture positions to first-picture positions.
demo::Matrix3 blend_homography();

// Fills out (second's size, RGB) by mapping each pixel (j, i) of the second picture through h into
// the first. Where the mapped position lies inside the first picture, leaving out its row 0 and
// column 0, the output is the average of the two pixels, rounded down; elsewhere it is the
// second picture's pixel. Each picture is indexed with its own size.
void blend(demo::ConstPictureView first, demo::ConstPictureView second, const demo::Matrix3& h,
           std::uint8_t* out);

}  // namespace twinpane
