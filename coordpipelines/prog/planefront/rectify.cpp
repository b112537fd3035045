#include "rectify.hpp"

#include <cstdint>

namespace planefront {

std::array<demo::HomPoint2, 4> rectangle_corners(int width, int height) {
    const double w = width;
    const double h = height;
    return {{{0, 0, 1}, {w, 0, 1}, {w, h, 1}, {0, h, 1}}};
}

demo::Matrix3 rectifying_homography() {
    const std::array<demo::HomPoint2, 4> from = rectangle_corners(output_width, output_height);
    demo::Matrix3 h{};
    // Four corners in general position: the estimation cannot fail here.
    demo::compute_homography(from, to, h);
    return h;
}

void rectify(const std::uint8_t* photo, int photo_width, int photo_height, const demo::Matrix3& h,
             std::uint8_t* out) {
    for (int i = 0; i < output_height; ++i) {
        for (int j = 0; j < output_width; ++j) {
            int col = 0;
            int row = 0;
            demo::apply_homography(h, j, output_height - i, col, row);
            std::uint8_t* pixel = out + (i * output_width + j) * 3;
            if (col >= 0 && col < photo_width && row >= 0 && row < photo_height) {
                const std::uint8_t* source =
                    photo + (static_cast<std::int64_t>(row) * photo_width + col) * 3;
                pixel[0] = source[0];
                pixel[1] = source[1];
                pixel[2] = source[2];
            } else {
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
        }
    }
}

}  // namespace planefront
