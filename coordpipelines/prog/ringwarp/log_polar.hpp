#pragma once

#include <cstdint>

namespace ringwarp {

// Fills out (width × height RGB, like in) with the log-polar form of in: column j is the ray
// at angle −π + 2π j / width around the centre, row i the circle of radius e^(ρmax i / height),
// where ρmax is the log-distance from the centre to the farthest edge midpoint. Each output
// pixel copies the input pixel below and to the left of its position, or is black outside.
// Pixel (0, 0) is not mapped and is black.
void log_polar(const std::uint8_t* in, int width, int height, std::uint8_t* out);

}  // namespace ringwarp
