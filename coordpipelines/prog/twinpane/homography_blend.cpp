#include "homography_blend.hpp"

#include <cstdint>

namespace twinpane {

demo::Matrix3 blend_homography() {
    demo::Matrix3 h{};
    // The built-in points are in general position: the estimation cannot fail here.
    demo::compute_homography(from, to, h);
    return h;
}

void blend(demo::ConstPictureView first, demo::ConstPictureView second, const demo::Matrix3& h,
           std::uint8_t* out) {
    const demo::PictureView target{out, second.width, second.height};
    for (int i = 0; i < second.height; ++i) {
        const std::uint8_t* own = second.row(i);
        std::uint8_t* pixel = target.row(i);
        for (int j = 0; j < second.width; ++j, own += 3, pixel += 3) {
            int col = 0;
            int row = 0;
            demo::apply_homography(h, j, i, col, row);
            if (row > 0 && row < first.height && col > 0 && col < first.width) {
                const std::uint8_t* seen = first.at(col, row);
                for (int c = 0; c < 3; ++c)
                    pixel[c] = static_cast<std::uint8_t>((seen[c] + own[c]) / 2);
            } else {
                pixel[0] = own[0];
                pixel[1] = own[1];
                pixel[2] = own[2];
            }
        }
    }
}

}  // namespace twinpane
