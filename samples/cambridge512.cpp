#include <cmath>
#include <cstdint>
#include <numbers>

#include "painters.hpp"

namespace samples {

// A polar checkerboard: twelve coloured sectors around the centre, each split into bands that
// are alternately light and dark, with the bands' radii growing by √2 from one to the next.
// In log-polar form the sectors become twelve vertical stripes and the bands equally spaced
// horizontal rows, so the picture turns into a plain checkerboard; black spokes every 90
// degrees become four straight vertical lines.
demo::RgbImage paint_cambridge512() {
    constexpr int size = 512;
    constexpr double centre = 256;
    constexpr int sectors = 12;
    constexpr std::uint8_t palette[6][3] = {{230, 60, 50},  {240, 170, 40}, {90, 190, 70},
                                            {40, 170, 200}, {70, 90, 220},  {190, 80, 200}};
    demo::RgbImage picture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - centre;
            const double dy = y + 0.5 - centre;
            const double radius = std::hypot(dx, dy);
            const double angle = std::atan2(dy, dx) + std::numbers::pi;  // 0 to 2π
            const int sector = static_cast<int>(angle / (2 * std::numbers::pi) * sectors) % sectors;
            const int band = static_cast<int>(std::floor(2 * std::log2(radius + 1)));
            const double along_spoke = std::fmod(angle, std::numbers::pi / 2);
            const bool on_spoke = along_spoke * radius < 1.5 || (std::numbers::pi / 2 - along_spoke) * radius < 1.5;

            std::uint8_t* pixel = picture.pixels.get() + (y * size + x) * 3;
            const double shade = band % 2 == 0 ? 1.0 : 0.45;
            for (int c = 0; c < 3; ++c) {
                pixel[c] = on_spoke ? 0 : static_cast<std::uint8_t>(palette[sector % 6][c] * shade);
            }
        }
    }
    return picture;
}

}  // namespace samples
