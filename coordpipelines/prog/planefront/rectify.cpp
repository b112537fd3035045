/*
 * Maps each pixel of the upright output back into the photograph and copies what lies there.
 * Copying and measuring walk the same 300 × 200 grid through the same homography, so the extent
 * matches the pixels read only while the two loops stay in step.
 */
#include "rectify.hpp"

#include <algorithm>
#include <cstdint>

#include "demo/ppm.hpp"

namespace planefront {

std::array<demo::HomPoint2, 4> rectangle_corners(int width, int height) {
    const double w = width;
    const double h = height;
    return {{{0, 0, 1}, {w, 0, 1}, {w, h, 1}, {0, h, 1}}};
}

demo::Matrix3 rectifying_homography() {
    const std::array<demo::HomPoint2, 4> from = rectangle_corners(output_width, output_height);
    // Corners are paired by index, so both arrays must keep the same order around the rectangle.
    demo::Matrix3 h{};
    // Four corners in general position: the estimation cannot fail here.
    demo::compute_homography(from, to, h);
    return h;
}

void rectify(const std::uint8_t* photo, int photo_width, int photo_height, const demo::Matrix3& h,
             std::uint8_t* out) {
    const demo::ConstPictureView source(photo, photo_width, photo_height);
    const demo::PictureView target{out, output_width, output_height};
    for (int i = 0; i < output_height; ++i) {
        std::uint8_t* pixel = target.row(i);
        for (int j = 0; j < output_width; ++j, pixel += 3) {
            int col = 0;
            int row = 0;
            // Rows run down but the rectangle's y runs up: row 0 gives y = 200 and row 199 gives y
            // = 1, so y = 0 is never sampled.
            demo::apply_homography(h, j, output_height - i, col, row);
            // With a 0 × 0 photograph this never holds, so a null photo is not read.
            if (col >= 0 && col < photo_width && row >= 0 && row < photo_height) {
                const std::uint8_t* sample = source.at(col, row);
                pixel[0] = sample[0];
                pixel[1] = sample[1];
                pixel[2] = sample[2];
            } else {
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
        }
    }
}

demo::PixelPos sampled_extent(const demo::Matrix3& h) {
    demo::PixelPos extent;
    for (int i = 0; i < output_height; ++i) {
        for (int j = 0; j < output_width; ++j) {
            int col = 0;
            int row = 0;
            demo::apply_homography(h, j, output_height - i, col, row);
            // An index becomes a size: reading column 802 takes a width of 803.
            extent.x = std::max(extent.x, col + 1);
            extent.y = std::max(extent.y, row + 1);
        }
    }
    return extent;
}

}  // namespace planefront
