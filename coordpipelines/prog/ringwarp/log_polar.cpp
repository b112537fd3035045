#include "log_polar.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "demo/ppm.hpp"

namespace ringwarp {
namespace {

constexpr double theta_min = -3.14159265;
constexpr double theta_max = 3.14159265;
constexpr double rho_min = 0;
constexpr int tile_size = 128;  // output pixels a side of the tiles the output is walked in

// Natural log of the distance from the centre to (a, b). The squared distance is an exact
// integer; 64 bits keep it exact for pictures of any width.
double log_distance(int xc, int yc, int a, int b) {
    const std::int64_t dx = xc - a;
    const std::int64_t dy = yc - b;
    return std::log(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

}  // namespace

void log_polar(const std::uint8_t* in, int width, int height, std::uint8_t* out) {
    const int xc = static_cast<int>(width / 2.0);
    const int yc = static_cast<int>(height / 2.0);

    // The largest circle that still reaches an edge midpoint. A zero distance gives −∞,
    // which loses every comparison.
    const double d1 = log_distance(xc, yc, 0, yc);
    const double d2 = log_distance(xc, yc, width - 1, yc);
    const double d3 = log_distance(xc, yc, xc, height - 1);
    const double d4 = log_distance(xc, yc, xc, 0);
    const double rho_max = std::max({d1, d2, d3, d4});

    // The angle depends only on the column and the radius only on the row: each is worked out
    // once, not once a pixel.
    std::vector<double> cos_theta(width);
    std::vector<double> sin_theta(width);
    for (int j = 0; j < width; ++j) {
        const double theta = (theta_max - theta_min) * j / width + theta_min;
        cos_theta[j] = std::cos(theta);
        sin_theta[j] = std::sin(theta);
    }
    std::vector<double> radii(height);
    for (int i = 0; i < height; ++i) {
        const double rho = (rho_max - rho_min) * i / height + rho_min;
        const double radius = std::exp(rho);
        radii[i] = radius;
    }

    // The output is walked in square tiles. A whole output row is a whole circle, spread over
    // the entire input; a tile is a short arc of neighbouring circles, a compact patch of the
    // input that stays in the cache while the tile is filled.
    const demo::ConstPictureView source(in, width, height);
    const demo::PictureView target{out, width, height};
    std::vector<int> source_x(tile_size);  // ⌊x⌋, or −1 outside the input
    std::vector<int> source_y(tile_size);  // ⌊y⌋
    for (int top = 0; top < height; top += tile_size) {
        const int bottom = std::min(height, top + tile_size);
        for (int left = 0; left < width; left += tile_size) {
            const int count = std::min(width - left, tile_size);
            for (int i = top; i < bottom; ++i) {
                const double radius = radii[i];
                // A circle wholly inside the picture (every circle of a square one is) needs no
                // range test: |cos θ × r| ≤ r, so xc − r ≤ x ≤ xc + r, and rounding keeps that.
                const bool circle_inside = radius <= xc && xc + radius <= width - 1 &&
                                           radius <= yc && yc + radius <= height - 1;
                // First where each pixel of the tile's row comes from, then the copies. The first
                // loop has no branch (circle_inside is tested once, before it), so the compiler
                // works it two pixels at a time.
                for (int k = 0; k < count; ++k) {
                    const int j = left + k;
                    const double x = cos_theta[j] * radius + xc;
                    const double y = sin_theta[j] * radius + yc;
                    // Since width and height are whole numbers, 0 ≤ ⌊x⌋ < width exactly when
                    // 0 ≤ x < width (−0.0 included, not-a-number never), so the range is tested
                    // on x and y themselves; and once x ≥ 0, converting to int, which truncates,
                    // gives ⌊x⌋ with no call to floor.
                    const bool inside =
                        circle_inside || ((x >= 0) & (x < width) & (y >= 0) & (y < height));
                    source_x[k] = inside ? static_cast<int>(x) : -1;
                    source_y[k] = inside ? static_cast<int>(y) : 0;
                }
                // Four copies an iteration: with one, counting the loop is a quarter of its work.
                std::uint8_t* pixel = target.at(left, i);
#pragma GCC unroll 4
                for (int k = 0; k < count; ++k, pixel += 3) {
                    if (source_x[k] >= 0) {
                        std::memcpy(pixel, source.at(source_x[k], source_y[k]), 3);
                    } else {
                        std::memset(pixel, 0, 3);
                    }
                }
            }
        }
    }
    // Pixel (0, 0) is not mapped: it is black whatever the loop found for it.
    if (width > 0 && height > 0) target.row(0)[0] = target.row(0)[1] = target.row(0)[2] = 0;
}

}  // namespace ringwarp
