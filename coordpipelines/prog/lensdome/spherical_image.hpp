#pragma once

#include <cstdint>

namespace lensdome {

// π as this program writes it; the field of view and the printed degrees both use it.
inline constexpr double pi = 3.1415926;
inline constexpr double field_of_view = 120 * pi / 180;

// Longitude θ = atan2(x, z) and latitude φ = atan2(y, √(x² + z²)) of the viewing ray (x, y, z),
// z along the optical axis.
void ray_angles(double x, double y, double z, double& theta, double& phi);

// The focal length in pixels of a pinhole camera whose picture is `width` pixels wide across
// the field of view.
double focal_length(int width);

struct AngleRanges {
    double theta_min, theta_max;
    double phi_min, phi_max;
};

// The longitudes and latitudes that a width × height camera picture of focal length f covers,
// from the rays through the midpoints of its four edges.
AngleRanges angle_ranges(int width, int height, double f);

double degrees(double radians);

// Fills out (width × height RGB, like camera) with the spherical image: column j is the
// longitude θmin + (θmax − θmin) j / width, row i the latitude φmin + (φmax − φmin) i / height.
// Each output pixel copies the camera pixel its ray hits (positions truncated toward zero), or
// is black where the ray misses the camera picture. The picture's bytes, width × 3 × height, fit
// in an int, as they do for every picture read_ppm accepts.
void spherical_image(const std::uint8_t* camera, int width, int height, double f,
                     const AngleRanges& ranges, std::uint8_t* out);

}  // namespace lensdome
