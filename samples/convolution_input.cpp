#include <cmath>
#include <cstdint>

#include "demo/random.hpp"
#include "painters.hpp"

namespace samples {
namespace {

void set(std::uint8_t* pixel, int r, int g, int b) {
    pixel[0] = static_cast<std::uint8_t>(r);
    pixel[1] = static_cast<std::uint8_t>(g);
    pixel[2] = static_cast<std::uint8_t>(b);
}

}  // namespace

// Flat and gently shaded shapes with hard edges on a smooth gradient, plus two textured
// patches (fine stripes and grain). The edge-detecting kernel turns the gradient and the
// flat insides black and keeps the outlines and the texture: the shading of the shaded disc,
// which changes slowly, vanishes too.
demo::RgbImage paint_convolution_input() {
    constexpr int width = 512;
    constexpr int height = 384;
    demo::srand(3101);
    demo::RgbImage picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.view().at(x, y);
            const int shade = y * 120 / height;
            set(pixel, 40 + shade / 2, 60 + shade, 150 + shade / 2);  // sky-like gradient

            const double disc = std::hypot(x - 120.0, y - 120.0);
            const double ball = std::hypot(x - 390.0, y - 110.0);
            const bool in_triangle = y > 220 && y < 350 && std::abs(x - 110) < (y - 220) * 0.8;
            const bool in_frame = x >= 230 && x < 350 && y >= 40 && y < 180;
            const bool in_hole = x >= 255 && x < 325 && y >= 65 && y < 155;
            if (disc < 70) {
                set(pixel, 220, 50, 40);  // flat red disc
            } else if (ball < 75) {
                // Lit from the upper left: the brightness varies slowly across the ball.
                const double light = 0.35 + 0.65 * (1 - std::hypot(x - 365.0, y - 85.0) / 150);
                const int level = static_cast<int>(230 * light);
                set(pixel, level, level, level / 3);
            } else if (in_triangle) {
                set(pixel, 60, 190, 80);  // flat green triangle
            } else if (in_frame && !in_hole) {
                set(pixel, 245, 215, 60);  // yellow frame around a window on the gradient
            } else if (x >= 220 && x < 360 && y >= 230 && y < 350) {
                const int stripe = ((x + y) / 3) % 2;  // fine diagonal stripes
                set(pixel, stripe ? 230 : 90, stripe ? 230 : 90, stripe ? 240 : 100);
            } else if (x >= 390 && x < 490 && y >= 230 && y < 350) {
                const int grain = 90 + demo::rand() % 80;  // a rough surface
                set(pixel, grain + 30, grain, grain - 40);
            }
        }
    }
    return picture;
}

}  // namespace samples
