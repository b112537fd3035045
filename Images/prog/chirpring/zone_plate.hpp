#pragma once

#include <cstdint>

namespace chirpring {

// One picture width (and one height) spans this many units.
inline constexpr float scale = 64.0f;

// sin of the squared radius, in double precision.
double zone_value(float squared_radius);

// Fills out (width × height RGB) with a grey zone plate about pixel (width / 2, height / 2):
// grey level (sin(u² + v²) + 1) × 127.5, truncated, where u and v are the pixel's offsets from
// the centre in units, in single precision.
void zone_plate(std::uint8_t* out, int width, int height);

}  // namespace chirpring
