#include <cmath>
#include <cstdint>
#include <numbers>

#include "painters.hpp"

namespace samples {
namespace {

struct Colour {
    double r, g, b;
};

// The colour of the wall at (x, y), one unit in front of the camera, y growing downward.
Colour wall_colour(double x, double y) {
    constexpr double square = 0.25;
    constexpr double stripe_half_width = 0.012;
    if (std::abs(y) < stripe_half_width) return {200, 30, 30};  // the horizon
    if (std::abs(x) < stripe_half_width) return {30, 60, 200};  // the vertical through the centre
    const long column = static_cast<long>(std::floor(x / square));
    const long row = static_cast<long>(std::floor(y / square));
    if ((column + row) % 2 != 0) return {45, 50, 60};
    // Light squares are tinted by quadrant, so the result shows which way is up and left.
    if (y < 0) return x < 0 ? Colour{245, 225, 150} : Colour{160, 225, 240};
    return x < 0 ? Colour{240, 170, 190} : Colour{175, 230, 160};
}

}  // namespace

// A pinhole camera with a 120-degree horizontal field looking straight at a checkerboard wall,
// with a red horizon and a blue vertical through the centre. In the picture every edge of the
// board is straight; re-projected to longitude and latitude, the horizontal edges other than the
// horizon bow away from it, while the vertical ones stay straight and crowd toward the sides.
demo::RgbImage paint_normal120deg() {
    constexpr int size = 512;
    constexpr int samples_per_side = 4;  // 4 × 4 samples a pixel smooth the edges
    const double focal = (size / 2) / std::tan(60 * std::numbers::pi / 180);
    demo::RgbImage picture(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour sum = {0, 0, 0};
            for (int sy = 0; sy < samples_per_side; ++sy) {
                for (int sx = 0; sx < samples_per_side; ++sx) {
                    const double px = x + (sx + 0.5) / samples_per_side - size / 2;
                    const double py = y + (sy + 0.5) / samples_per_side - size / 2;
                    const Colour c = wall_colour(px / focal, py / focal);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            }
            constexpr double count = samples_per_side * samples_per_side;
            std::uint8_t* pixel = picture.view().at(x, y);
            pixel[0] = static_cast<std::uint8_t>(sum.r / count + 0.5);
            pixel[1] = static_cast<std::uint8_t>(sum.g / count + 0.5);
            pixel[2] = static_cast<std::uint8_t>(sum.b / count + 0.5);
        }
    }
    return picture;
}

}  // namespace samples
