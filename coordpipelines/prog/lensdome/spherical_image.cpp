#include "spherical_image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "demo/ppm.hpp"

namespace lensdome {
namespace {
constexpr int tile_size = 128;  // output pixels a side of the tiles the output is walked in
}  // namespace

void ray_angles(double x, double y, double z, double& theta, double& phi) {
    theta = std::atan2(x, z);
    phi = std::atan2(y, std::sqrt(x * x + z * z));
}

double focal_length(int width) {
    return width / (2 * std::tan(field_of_view / 2));
}

AngleRanges angle_ranges(int width, int height, double f) {
    const int cx = width / 2;
    const int cy = height / 2;
    double theta[4];
    double phi[4];
    ray_angles(-cx, 0, f, theta[0], phi[0]);
    ray_angles(cx, 0, f, theta[1], phi[1]);
    ray_angles(0, cy, f, theta[2], phi[2]);
    ray_angles(0, -cy, f, theta[3], phi[3]);
    return {
        std::min({theta[0], theta[1], theta[2], theta[3]}),
        std::max({theta[0], theta[1], theta[2], theta[3]}),
        std::min({phi[0], phi[1], phi[2], phi[3]}),
        std::max({phi[0], phi[1], phi[2], phi[3]}),
    };
}

double degrees(double radians) {
    return radians * 180 / pi;
}

void spherical_image(const std::uint8_t* camera, int width, int height, double f,
                     const AngleRanges& ranges, std::uint8_t* out) {
    const int cx = width / 2;
    const int cy = height / 2;

    // The longitude depends only on the column, and so do the ray's horizontal offset X and its
    // horizontal distance √(X² + f²): each is worked out once a column, not once a pixel.
    std::vector<int> column_byte(width);  // 3 (trunc(X) + cx), or −1 outside the picture
    std::vector<double> distance(width);  // √(X² + f²)
    for (int j = 0; j < width; ++j) {
        const double theta =
            (static_cast<double>(j) / width) * (ranges.theta_max - ranges.theta_min) +
            ranges.theta_min;
        const double x = std::tan(theta) * f;
        distance[j] = std::sqrt(x * x + f * f);
        // Truncated in floating point and range-tested before any conversion, so a ray far
        // outside the picture can never make an out-of-range integer.
        const double col = std::trunc(x) + cx;
        column_byte[j] = col >= 0 && col < width ? 3 * static_cast<int>(col) : -1;
    }
    // The row is trunc(Y) + cy with Y the ray's vertical offset. As cy and height are whole
    // numbers, 0 ≤ trunc(Y) + cy < height exactly when −cy − 1 < Y < height − cy (truncation
    // moves Y toward zero, and −0.0 counts as 0), so Y itself is range-tested, and the
    // conversion to int that follows truncates as trunc does.
    const double lowest_y = -cy - 1.0;
    const double beyond_y = height - cy;

    // The latitude, and its tangent, depend only on the row.
    std::vector<double> row_tan_phi(height);
    for (int i = 0; i < height; ++i) {
        const double phi =
            (static_cast<double>(i) / height) * (ranges.phi_max - ranges.phi_min) + ranges.phi_min;
        const double tan_phi = std::tan(phi);
        row_tan_phi[i] = tan_phi;
    }

    // The output is walked in square tiles. Away from the horizon a whole output row is a
    // curve across the camera picture that crosses thousands of its rows; a tile reads a
    // compact patch of it, which stays in the cache while the tile is filled.
    const demo::PictureView target{out, width, height};
    // The byte offset of each camera pixel a tile row copies, or −1 outside the picture, worked
    // out in the branch-free loop: in 32 bits the compiler computes four of them at once, where
    // the picture view's 64-bit index would leave the copy loop a multiplication a pixel. A
    // picture's bytes fit in an int (read_ppm refuses larger ones), so every offset does too.
    const int row_bytes = 3 * width;
    std::vector<int> source_offset(tile_size);
    for (int top = 0; top < height; top += tile_size) {
        const int bottom = std::min(height, top + tile_size);
        for (int left = 0; left < width; left += tile_size) {
            const int count = std::min(width - left, tile_size);
            for (int i = top; i < bottom; ++i) {
                const double tan_phi = row_tan_phi[i];
                // First the camera pixel of each pixel of the tile's row, in a loop with no
                // branch, which the compiler works several pixels at a time; then the copies.
                for (int k = 0; k < count; ++k) {
                    const int j = left + k;
                    const double y = distance[j] * tan_phi;
                    const bool inside = (column_byte[j] >= 0) & (y > lowest_y) & (y < beyond_y);
                    source_offset[k] =
                        inside ? (static_cast<int>(y) + cy) * row_bytes + column_byte[j] : -1;
                }
                std::uint8_t* pixel = target.at(left, i);
                for (int k = 0; k < count; ++k, pixel += 3) {
                    if (source_offset[k] >= 0) {
                        std::memcpy(pixel, camera + source_offset[k], 3);
                    } else {
                        std::memset(pixel, 0, 3);
                    }
                }
            }
        }
    }
}

}  // namespace lensdome
