#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "painters.hpp"

namespace samples {
namespace {

// A fully saturated colour of the hue wheel, hue from 0 to 1.
void hue_colour(double hue, double brightness, std::uint8_t* pixel) {
    for (int c = 0; c < 3; ++c) {
        const double offset = std::fmod(hue + 1.0 - c / 3.0, 1.0) * 6;
        const double level = std::clamp(std::abs(offset - 3) - 1, 0.0, 1.0);
        pixel[c] = static_cast<std::uint8_t>(40 + 215 * level * brightness);
    }
}

}  // namespace

// A polar checkerboard: twelve sectors in the colours of the hue wheel, each split into rings
// that are alternately bright and dark, each ring √2 times as wide as the one inside it, and
// four thin black spokes along the axes. In log-polar form the sectors become twelve vertical
// stripes, the rings equally spaced rows and the spokes straight vertical lines: the picture
// turns into a plain checkerboard.
demo::RgbImage paint_cambridge512() {
    constexpr int size = 512;
    constexpr double centre = 256;
    constexpr int sectors = 12;
    constexpr double spoke_half_width = 0.012;  // radians
    demo::RgbImage picture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            const double radius = std::hypot(dx, dy);
            const double angle = std::atan2(dy, dx) + std::numbers::pi;  // 0 to 2π
            const int sector = static_cast<int>(angle / (2 * std::numbers::pi) * sectors) % sectors;
            const int ring = static_cast<int>(std::floor(2 * std::log2(radius)));
            const double quarter = std::numbers::pi / 2;
            const double from_axis = std::abs(angle - quarter * std::round(angle / quarter));

            std::uint8_t* pixel = picture.view().at(x, y);
            if (from_axis < spoke_half_width) {
                pixel[0] = pixel[1] = pixel[2] = 0;
            } else {
                hue_colour(static_cast<double>(sector) / sectors, ring % 2 == 0 ? 1.0 : 0.45,
                           pixel);
            }
        }
    }
    return picture;
}

}  // namespace samples
