#include <algorithm>
#include <cmath>
#include <cstdint>

#include "painters.hpp"

namespace samples {
namespace {

constexpr int width = 400;
constexpr int height = 300;
constexpr double half_line = 1.5;  // outlines are three pixels wide

void set_pixel(demo::RgbImage& picture, int x, int y, std::uint8_t r, std::uint8_t g,
               std::uint8_t b) {
    std::uint8_t* pixel = picture.view().at(x, y);
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
}

double distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

void draw_segment(demo::RgbImage& picture, double ax, double ay, double bx, double by) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (distance_to_segment(x, y, ax, ay, bx, by) <= half_line) {
                set_pixel(picture, x, y, 0, 0, 0);
            }
        }
    }
}

void draw_circle(demo::RgbImage& picture, double cx, double cy, double radius) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (std::abs(std::hypot(x - cx, y - cy) - radius) <= half_line) {
                set_pixel(picture, x, y, 0, 0, 0);
            }
        }
    }
}

void fill_box(demo::RgbImage& picture, int x0, int y0, int x1, int y1, std::uint8_t r,
              std::uint8_t g, std::uint8_t b) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) set_pixel(picture, x, y, r, g, b);
    }
}

}  // namespace

// Black outlines on white for the flood fill, whose seed is (270, 147). Two walls cut the
// picture into three areas; the seed's area, at the lower right, runs to the right and bottom
// borders. Inside it: a ring and a triangle whose insides stay white, a wall the fill flows
// round, a 12 × 12 patch of (255, 255, 254) that is not filled although it looks white, and a
// room whose only opening is a diagonal crack through its lower right corner, so it touches
// the area only corner to corner and stays white too. The other two areas hold a circle and a
// triangle, or a frame and a ring, and stay white entirely.
demo::RgbImage paint_fillex() {
    demo::RgbImage picture(width, height);
    fill_box(picture, 0, 0, width - 1, height - 1, 255, 255, 255);

    fill_box(picture, 180, 0, 182, height - 1, 0, 0, 0);  // the wall down the middle
    fill_box(picture, 183, 90, width - 1, 92, 0, 0, 0);   // and the one to the right border

    // Left area.
    draw_circle(picture, 90, 80, 50);
    draw_segment(picture, 30, 270, 150, 270);
    draw_segment(picture, 150, 270, 90, 160);
    draw_segment(picture, 90, 160, 30, 270);

    // The seed's area.
    draw_circle(picture, 320, 230, 35);
    draw_segment(picture, 200, 280, 260, 280);
    draw_segment(picture, 260, 280, 230, 220);
    draw_segment(picture, 230, 220, 200, 280);
    fill_box(picture, 300, 93, 302, 170, 0, 0, 0);
    fill_box(picture, 350, 120, 361, 131, 255, 255, 254);

    // The room: a frame from (200, 110) to (245, 135), three pixels thick, with a crack from
    // its inside corner (242, 132) to the outside (246, 136).
    fill_box(picture, 200, 110, 245, 135, 0, 0, 0);
    fill_box(picture, 203, 113, 242, 132, 255, 255, 255);
    for (int k = 1; k <= 3; ++k) set_pixel(picture, 242 + k, 132 + k, 255, 255, 255);

    // Top right area: a frame with a ring inside.
    fill_box(picture, 250, 15, 330, 75, 0, 0, 0);
    fill_box(picture, 253, 18, 327, 72, 255, 255, 255);
    draw_circle(picture, 290, 45, 15);
    return picture;
}

}  // namespace samples
