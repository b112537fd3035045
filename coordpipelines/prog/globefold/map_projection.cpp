#include "map_projection.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>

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
    for (int i = 0; i < spherical_size; ++i) {
        std::uint8_t* pixel = ball.row(i);
        for (int j = 0; j < spherical_size; ++j, pixel += 3) {
            double theta = 0;
            double phi = 0;
            if (!target.to_angles(j, i, theta, phi)) {
                pixel[0] = pixel[1] = pixel[2] = 255;
                continue;
            }
            // Black unless a pixel of the input is found below.
            pixel[0] = pixel[1] = pixel[2] = 0;
            double x = 0;
            double y = 0;
            if (!source.to_pixel(theta, phi, x, y)) continue;
            const double xi = std::floor(x);
            const double yi = std::floor(y);
            if (xi >= 0 && xi <= width - 1 && yi >= 0 && yi <= height - 1) {
                const std::uint8_t* sample = map.at(static_cast<int>(xi), static_cast<int>(yi));
                pixel[0] = sample[0];
                pixel[1] = sample[1];
                pixel[2] = sample[2];
            }
        }
    }
}

}  // namespace globefold
