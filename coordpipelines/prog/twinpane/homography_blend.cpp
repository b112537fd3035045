#include "homography_blend.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace twinpane {
namespace {
constexpr int tile_size = 128;  // output pixels a side of the tiles the output is walked in
}  // namespace

demo::Matrix3 blend_homography() {
    demo::Matrix3 h{};
    // The built-in points are in general position: the estimation cannot fail here.
    demo::compute_homography(from, to, h);
    return h;
}

void blend(demo::ConstPictureView first, demo::ConstPictureView second, const demo::Matrix3& h,
           std::uint8_t* out) {
    const demo::PictureView target{out, second.width, second.height};
    // The output is walked in square tiles. A whole output row maps to a long slanted line
    // across the first picture, crossing many of its rows; a tile maps to a compact patch,
    // which stays in the cache while the tile is filled.
    std::vector<int> seen_col(tile_size);  // the first picture's pixel, or −1 where none is
    std::vector<int> seen_row(tile_size);
    for (int top = 0; top < second.height; top += tile_size) {
        const int bottom = std::min(second.height, top + tile_size);
        for (int left = 0; left < second.width; left += tile_size) {
            const int count = std::min(second.width - left, tile_size);
            for (int i = top; i < bottom; ++i) {
                // First where every pixel of the tile's row lands, in a loop with no branch:
                // the compiler pairs the two divisions of a pixel, and neighbouring pixels', in
                // vector lanes. The arithmetic is demo::apply_homography's, term for term.
                for (int k = 0; k < count; ++k) {
                    const int j = left + k;
                    const demo::HomPoint2 mapped = demo::transformed(h, {double(j), double(i), 1});
                    const double col = mapped.x / mapped.w + 0.5;
                    const double row = mapped.y / mapped.w + 0.5;
                    // apply_homography truncates toward zero, and the pixel counts only with
                    // 0 < col and 0 < row: for whole-number sizes that is 1 ≤ position < size on
                    // the unrounded position, which also turns away not-a-number and positions
                    // beyond int's range.
                    const bool inside =
                        (row >= 1) & (row < first.height) & (col >= 1) & (col < first.width);
                    seen_col[k] = inside ? static_cast<int>(col) : -1;
                    seen_row[k] = inside ? static_cast<int>(row) : 0;
                }
                const std::uint8_t* own = second.at(left, i);
                std::uint8_t* pixel = target.at(left, i);
                for (int k = 0; k < count; ++k, own += 3, pixel += 3) {
                    if (seen_col[k] >= 0) {
                        const std::uint8_t* seen = first.at(seen_col[k], seen_row[k]);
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
    }
}

}  // namespace twinpane
