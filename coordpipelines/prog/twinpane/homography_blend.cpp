#include "homography_blend.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
    // demo::transformed maps (j, i, 1) to (h0 j + h1 i + h2, h3 j + h4 i + h5, h6 j + h7 i + h8),
    // each sum taken left to right (the last term is h2 × 1, which is h2 exactly). The products
    // with j are the same all down a column and those with i all along a row: each is worked out
    // once, and the sums keep their order, so every position is apply_homography's.
    std::vector<double> column_x(second.width);  // h0 j
    std::vector<double> column_y(second.width);  // h3 j
    std::vector<double> column_w(second.width);  // h6 j
    for (int j = 0; j < second.width; ++j) {
        column_x[j] = h[0] * j;
        column_y[j] = h[3] * j;
        column_w[j] = h[6] * j;
    }
    // The output is walked in square tiles. A whole output row maps to a long slanted line
    // across the first picture, crossing many of its rows; a tile maps to a compact patch,
    // which stays in the cache while the tile is filled.
    std::vector<int> seen_col(tile_size);  // the first picture's pixel, or −1 where none is
    std::vector<int> seen_row(tile_size);
    std::vector<std::uint8_t> seen(3 * tile_size);  // the pixel each output pixel is averaged with
    for (int top = 0; top < second.height; top += tile_size) {
        const int bottom = std::min(second.height, top + tile_size);
        for (int left = 0; left < second.width; left += tile_size) {
            const int count = std::min(second.width - left, tile_size);
            for (int i = top; i < bottom; ++i) {
                const double row_x = h[1] * i;
                const double row_y = h[4] * i;
                const double row_w = h[7] * i;
                // First where every pixel of the tile's row lands, in a loop with no branch:
                // the compiler pairs the two divisions of a pixel, and neighbouring pixels', in
                // vector lanes.
                for (int k = 0; k < count; ++k) {
                    const int j = left + k;
                    const double x = column_x[j] + row_x + h[2];
                    const double y = column_y[j] + row_y + h[5];
                    const double w = column_w[j] + row_w + h[8];
                    const double col = x / w + 0.5;
                    const double row = y / w + 0.5;
                    // apply_homography truncates toward zero, and the pixel counts only with
                    // 0 < col and 0 < row: for whole-number sizes that is 1 ≤ position < size on
                    // the unrounded position, which also turns away not-a-number and positions
                    // beyond int's range.
                    const bool inside =
                        (row >= 1) & (row < first.height) & (col >= 1) & (col < first.width);
                    seen_col[k] = inside ? static_cast<int>(col) : -1;
                    seen_row[k] = inside ? static_cast<int>(row) : 0;
                }
                // Then the pixel each one is averaged with: the first picture's where it lands
                // inside, else its own, since a byte averaged with itself stays as it is.
                const std::uint8_t* own = second.at(left, i);
                for (int k = 0; k < count; ++k) {
                    if (seen_col[k] >= 0) {
                        std::memcpy(&seen[3 * k], first.at(seen_col[k], seen_row[k]), 3);
                    } else {
                        std::memcpy(&seen[3 * k], own + 3 * k, 3);
                    }
                }
                // The averages, byte by byte: a loop the compiler works sixteen bytes at a time.
                std::uint8_t* pixel = target.at(left, i);
                for (int b = 0; b < 3 * count; ++b) {
                    pixel[b] = static_cast<std::uint8_t>((seen[b] + own[b]) / 2);
                }
            }
        }
    }
}

}  // namespace twinpane
