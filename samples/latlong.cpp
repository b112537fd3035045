#include <cmath>
#include <cstdint>

#include "painters.hpp"

namespace samples {
namespace {

constexpr int map_width = 1024;
constexpr int map_height = 512;
// Degrees of longitude on each side of ±180° painted as the seam. The mirror ball squeezes the
// directions behind it into its rim, so the seam shows as wedges at the ball's top and bottom
// and only specks elsewhere along the rim.
constexpr double seam_half_width = 4;

}  // namespace

// A latitude-longitude map of a made-up world: longitude −180° to 180° across, latitude from the
// top row down. Each quadrant has its own colour (red and yellow above the equator, blue and
// green below, west and east), with 30° cells alternately light and dark, dark grid lines every
// 30°, white lines on the equator and the central meridian and a magenta band along the seam at
// ±180°. On globefold's mirror ball the white cross sits at the centre, the quadrants fill its
// four quarters and the seam shows at its top and bottom.
demo::RgbImage paint_latlong() {
    struct Colour {
        int r, g, b;
    };
    constexpr Colour quadrant_colours[2][2] = {{{220, 60, 50}, {235, 200, 40}},
                                               {{50, 90, 215}, {40, 170, 80}}};
    demo::RgbImage picture(map_width, map_height);
    for (int y = 0; y < map_height; ++y) {
        for (int x = 0; x < map_width; ++x) {
            const double longitude = (x + 0.5) * 360.0 / map_width - 180;
            const double latitude = (y + 0.5) * 180.0 / map_height - 90;
            const double degree_width = map_width / 360.0;  // pixels per degree across
            const double degree_height = map_height / 180.0;
            const double to_meridian = std::abs(std::remainder(longitude, 30.0)) * degree_width;
            const double to_parallel = std::abs(std::remainder(latitude, 30.0)) * degree_height;

            Colour colour{};
            if (180 - std::abs(longitude) < seam_half_width) {
                colour = {230, 0, 230};
            } else if (std::abs(longitude) * degree_width < 2 ||
                       std::abs(latitude) * degree_height < 2) {
                colour = {255, 255, 255};
            } else if (to_meridian < 1 || to_parallel < 1) {
                colour = {25, 25, 25};
            } else {
                const Colour base = quadrant_colours[latitude > 0][longitude > 0];
                const int cell =
                    static_cast<int>(std::floor(longitude / 30) + std::floor(latitude / 30));
                const double shade = cell % 2 == 0 ? 1.0 : 0.6;
                colour = {static_cast<int>(base.r * shade), static_cast<int>(base.g * shade),
                          static_cast<int>(base.b * shade)};
            }
            std::uint8_t* pixel = picture.view().at(x, y);
            pixel[0] = static_cast<std::uint8_t>(colour.r);
            pixel[1] = static_cast<std::uint8_t>(colour.g);
            pixel[2] = static_cast<std::uint8_t>(colour.b);
        }
    }
    return picture;
}

}  // namespace samples
