/*
 * Computes each pixel independently, from its offset to a squared radius to one grey level stored
 * in all three channels.
 */
#include "zone_plate.hpp"

#include <cmath>
#include <cstdint>

#include "demo/ppm.hpp"

namespace chirpring {

double zone_value(float squared_radius) {
    return std::sin(static_cast<double>(squared_radius));
}

void zone_plate(std::uint8_t* out, int width, int height) {
    const demo::PictureView picture{out, width, height};
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // width / 2 is integer division, so the centre is a whole pixel: width 3 gives u = 0
            // at x = 1.
            const float u = (x - width / 2) * scale / width;
            const float v = (y - height / 2) * scale / height;
            const float s = u * u + v * v;
            const auto g = static_cast<std::uint8_t>((zone_value(s) + 1.0) * 127.5);
            std::uint8_t* pixel = picture.at(x, y);
            pixel[0] = pixel[1] = pixel[2] = g;
        }
    }
}

}  // namespace chirpring
