#include "homography_blend.hpp"

#include <cstdint>

namespace twinpane {

demo::Matrix3 blend_homography() {
    demo::Matrix3 h{};
    // The built-in points are in general position: the estimation cannot fail here.
    demo::compute_homography(from, to, h);
    return h;
}

void blend(PictureView first, PictureView second, const demo::Matrix3& h, std::uint8_t* out) {
    for (int i = 0; i < second.height; ++i) {
        for (int j = 0; j < second.width; ++j) {
            int col = 0;
            int row = 0;
            demo::apply_homography(h, j, i, col, row);
            const std::int64_t index = (static_cast<std::int64_t>(i) * second.width + j) * 3;
            const std::uint8_t* own = second.pixels + index;
            std::uint8_t* pixel = out + index;
            if (row > 0 && row < first.height && col > 0 && col < first.width) {
                const std::uint8_t* seen =
                    first.pixels + (static_cast<std::int64_t>(row) * first.width + col) * 3;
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
