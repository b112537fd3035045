#include "spherical_image.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace lensdome {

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
        std::min(std::min(theta[0], theta[1]), std::min(theta[2], theta[3])),
        std::max(std::max(theta[0], theta[1]), std::max(theta[2], theta[3])),
        std::min(std::min(phi[0], phi[1]), std::min(phi[2], phi[3])),
        std::max(std::max(phi[0], phi[1]), std::max(phi[2], phi[3])),
    };
}

double degrees(double radians) {
    return radians * 180 / pi;
}

void spherical_image(const std::uint8_t* camera, int width, int height, double f,
                     const AngleRanges& ranges, std::uint8_t* out) {
    const int cx = width / 2;
    const int cy = height / 2;
    for (int i = 0; i < height; ++i) {
        const double phi =
            (static_cast<double>(i) / height) * (ranges.phi_max - ranges.phi_min) + ranges.phi_min;
        for (int j = 0; j < width; ++j) {
            const double theta =
                (static_cast<double>(j) / width) * (ranges.theta_max - ranges.theta_min) +
                ranges.theta_min;
            const double x = std::tan(theta) * f;
            const double y = std::sqrt(x * x + f * f) * std::tan(phi);
            // Truncated in floating point and range-tested before any conversion, so a ray far
            // outside the picture can never make an out-of-range integer.
            const double col = std::trunc(x) + cx;
            const double row = std::trunc(y) + cy;
            std::uint8_t* pixel = out + (static_cast<std::size_t>(i) * width + j) * 3;
            if (col >= 0 && col < width && row >= 0 && row < height) {
                const std::uint8_t* source =
                    camera +
                    (static_cast<std::size_t>(row) * width + static_cast<std::size_t>(col)) * 3;
                pixel[0] = source[0];
                pixel[1] = source[1];
                pixel[2] = source[2];
            } else {
                pixel[0] = pixel[1] = pixel[2] = 0;
            }
        }
    }
}

}  // namespace lensdome
