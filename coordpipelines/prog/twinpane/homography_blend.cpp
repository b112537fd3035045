#include "homography_blend.hpp"

#include <cstdint>
#include <vector>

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
    std::vector<double> mapped_col(second.width);
    std::vector<double> mapped_row(second.width);
    for (int i = 0; i < second.height; ++i) {
        // First the two divisions of every pixel in the row, in a loop of their own: with no
        // branch in it the compiler pairs them, and neighbouring pixels', in vector lanes.
        // The arithmetic is demo::apply_homography's, term for term.
        for (int j = 0; j < second.width; ++j) {
            const demo::HomPoint2 mapped = demo::transformed(h, {double(j), double(i), 1});
            mapped_col[j] = mapped.x / mapped.w + 0.5;
            mapped_row[j] = mapped.y / mapped.w + 0.5;
        }
        // apply_homography truncates toward zero, and the pixel counts only with 0 < col and
        // 0 < row: for whole-number sizes that is 1 ≤ position < size on the unrounded
        // position, which also turns away not-a-number and positions beyond int's range.
        const std::uint8_t* own = second.row(i);
        std::uint8_t* pixel = target.row(i);
        for (int j = 0; j < second.width; ++j, own += 3, pixel += 3) {
            const double col = mapped_col[j];
            const double row = mapped_row[j];
            const bool inside =
                (row >= 1) & (row < first.height) & (col >= 1) & (col < first.width);
            if (inside) {
                const std::uint8_t* seen = first.at(static_cast<int>(col), static_cast<int>(row));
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
