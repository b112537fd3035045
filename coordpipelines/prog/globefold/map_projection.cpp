#include "map_projection.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "demo/ppm.hpp"

namespace globefold {
namespace {
constexpr double pi = std::numbers::pi;
}  // namespace

bool MapProjection::to_angles(double, double, double&, double&) const {
    return false;
}

bool MapProjection::to_pixel(double, double, double&, double&) const {
    return false;
}

bool LatLongMap::to_angles(double x, double y, double& theta, double& phi) const {
    theta = (2 * pi * x) / width - pi;
    phi = (pi * y) / height - pi / 2;
    return true;
}

bool LatLongMap::to_pixel(double theta, double phi, double& x, double& y) const {
    while (theta < -pi) theta += 2 * pi;
    while (!(theta < pi)) theta -= 2 * pi;
    // The pole itself (φ = π/2 exactly) stays on this side: crossing would bring it back to
    // π/2 and never end.
    if (phi > pi / 2) return to_pixel(theta - pi, pi - phi, x, y);
    if (phi < -pi / 2) return to_pixel(theta - pi, -(pi + phi), x, y);
    x = width * ((theta + pi) / (2 * pi));
    y = height * ((phi + pi / 2) / pi);
    return true;
}

bool SphericalMap::to_angles(double x, double y, double& theta, double& phi) const {
    // The offset is half of 1 / width, a quarter pixel in these −1 to 1 coordinates.
    const double u = (2.0 / width) * x - 1 + 0.5 / width;
    const double v = (2.0 / height) * y - 1 + 0.5 / height;
    const double e = (1 - u * u) - v * v;
    if (e < 0) {
        theta = 0;
        phi = 0;
        return false;
    }
    // Reflect the viewing ray (0, 0, 1) about the ball's normal (u, v, −f).
    const double f = std::sqrt(e);
    const double g = -f;
    const double rx = (-2 * g) * u;
    const double ry = (-2 * g) * v;
    const double rz = -1 - (2 * g) * f;
    theta = std::atan2(rx, rz);
    phi = std::atan2(ry, std::sqrt(rx * rx + rz * rz));
    return true;
}

void latlong_to_spherical(const std::uint8_t* in, int width, int height, std::uint8_t* out) {
    const LatLongMap latlong(width, height);
    const SphericalMap spherical(spherical_size, spherical_size);
    const MapProjection& source = latlong;
    const MapProjection& target = spherical;
    const demo::ConstPictureView map(in, width, height);
    const demo::PictureView ball{out, spherical_size, spherical_size};
    // Each row in two passes: first where every pixel comes from, then the copies. The reads
    // are scattered over a picture that may be far larger than the processor's caches; with
    // nothing else between them, many of them are on their way at once.
    constexpr std::ptrdiff_t off_the_ball = -1;  // white
    constexpr std::ptrdiff_t off_the_map = -2;   // black
    std::vector<std::ptrdiff_t> source_offset(spherical_size);
    for (int i = 0; i < spherical_size; ++i) {
        for (int j = 0; j < spherical_size; ++j) {
            double theta = 0;
            double phi = 0;
            double x = 0;
            double y = 0;
            if (!target.to_angles(j, i, theta, phi)) {
                source_offset[j] = off_the_ball;
            } else if (!source.to_pixel(theta, phi, x, y)) {
                source_offset[j] = off_the_map;
            } else {
                // The input pixel is (⌊x⌋, ⌊y⌋), inside the map exactly when 0 ≤ x < width and
                // 0 ≤ y < height (the sizes are whole numbers); then converting to int, which
                // truncates, gives the floor.
                const bool inside = (x >= 0) & (x < width) & (y >= 0) & (y < height);
                source_offset[j] =
                    inside ? map.at(static_cast<int>(x), static_cast<int>(y)) - in : off_the_map;
            }
        }
        std::uint8_t* pixel = ball.row(i);
        for (int j = 0; j < spherical_size; ++j, pixel += 3) {
            const std::ptrdiff_t offset = source_offset[j];
            if (offset >= 0) {
                pixel[0] = in[offset];
                pixel[1] = in[offset + 1];
                pixel[2] = in[offset + 2];
            } else {
                pixel[0] = pixel[1] = pixel[2] = offset == off_the_ball ? 255 : 0;
            }
        }
    }
}

}  // namespace globefold
