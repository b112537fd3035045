#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "demo/homography.hpp"
#include "painters.hpp"
#include "plane_drawing.hpp"

namespace samples {
namespace {

constexpr int picture_width = 1024;
constexpr int picture_height = 900;

// The poster, 300 × 200 units, measured from its upper-left corner.
constexpr double poster_width = 300;
constexpr double poster_height = 200;
constexpr double border = 12;
constexpr double edge_margin = 0.5;

// The poster's corners in the picture, lower left, lower right, upper right, upper left: the
// quadrilateral planefront unfolds.
constexpr std::array<demo::HomPoint2, 4> poster_in_picture = {
    {{455, 806, 1}, {779, 537, 1}, {803, 202, 1}, {440, 332, 1}}};
constexpr std::array<demo::HomPoint2, 4> poster_corners = {
    {{0, 0, 1}, {poster_width, 0, 1}, {poster_width, poster_height, 1}, {0, poster_height, 1}}};

struct Colour {
    std::uint8_t r, g, b;
};

// A large red arrow pointing up, on the left of the poster.
bool arrow_ink(double x, double y) {
    const double centre = 62;
    if (y >= 90 && y < 176) return std::abs(x - centre) < 15;
    if (y >= 26 && y < 90) return std::abs(x - centre) < (y - 26) * 0.65;
    return false;
}

// Poster point (x, y), y downward: a black and yellow checkered border, the arrow and two lines
// of capitals on white.
Colour poster_colour(double x, double y) {
    if (x < border || y < border || x >= poster_width - border || y >= poster_height - border) {
        const int square = static_cast<int>(std::floor(x / border) + std::floor(y / border));
        return square % 2 == 0 ? Colour{20, 20, 20} : Colour{250, 205, 20};
    }
    if (arrow_ink(x, y)) return {215, 30, 30};
    if (text_ink("PLANE", 118, 40, 5, x, y)) return {25, 50, 160};
    if (text_ink("FRONT", 118, 112, 5, x, y)) return {25, 50, 160};
    return {245, 245, 238};
}

// The wall the poster hangs on, in the poster's units with y upward: brick courses 20 units
// high, bricks 45 units long, mortar 3 units wide.
Colour wall_colour(double x, double y) {
    const double course = std::floor(y / 20);
    const double shift = std::fmod(course, 2) == 0 ? 0 : 22.5;
    const double along = x + shift - 45 * std::floor((x + shift) / 45);
    const double up = y - 20 * course;
    if (along < 3 || up < 3) return {200, 195, 185};
    const int shade = static_cast<int>(course * 7 + std::floor((x + shift) / 45) * 13) % 3;
    return {static_cast<std::uint8_t>(160 + 12 * shade), static_cast<std::uint8_t>(82 + 6 * shade),
            static_cast<std::uint8_t>(60 + 4 * shade)};
}

}  // namespace

// A poster on a brick wall, photographed from the side and below: the poster's corners lie
// exactly on planefront's built-in quadrilateral, so its 300 × 200 result shows the poster upright
// and undistorted, checkered border straight, arrow pointing up and PLANE FRONT legible. Around
// the wall, which shows the same perspective, is sky above and paving below.
demo::RgbImage paint_newcourt() {
    demo::Matrix3 to_poster{};
    demo::compute_homography(poster_in_picture, poster_corners, to_poster);
    demo::RgbImage picture(picture_width, picture_height);
    for (int y = 0; y < picture_height; ++y) {
        for (int x = 0; x < picture_width; ++x) {
            // The pixel that planefront's rounding picks for a poster point is the one whose
            // own position maps closest to it, so each pixel shows the poster at its position.
            // planefront samples points on the poster's left and top edges too, and their nearest
            // pixels may lie a fraction of a unit outside: the poster reaches half a unit beyond
            // its edges, coloured as the edge.
            const PlanePoint p = map_point(to_poster, x, y);
            Colour colour{};
            if (p.x >= -edge_margin && p.x < poster_width + edge_margin && p.y >= -edge_margin &&
                p.y < poster_height + edge_margin) {
                const double across = std::clamp(p.x, 0.0, poster_width - edge_margin);
                const double down =
                    std::clamp(poster_height - p.y, 0.0, poster_height - edge_margin);
                colour = poster_colour(across, down);
            } else if (p.x >= -260 && p.x < 560 && p.y >= -90 && p.y < 330) {
                colour = wall_colour(p.x, p.y);
            } else if (p.y >= 0) {
                const auto fade = static_cast<std::uint8_t>(y * 80 / picture_height);
                colour = {static_cast<std::uint8_t>(120 + fade),
                          static_cast<std::uint8_t>(170 + fade),
                          static_cast<std::uint8_t>(235 - fade / 4)};
            } else {
                const bool joint = std::fmod(std::abs(p.x), 40) < 2;
                colour = joint ? Colour{90, 90, 85} : Colour{135, 132, 120};
            }
            std::uint8_t* pixel = picture.view().at(x, y);
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
        }
    }
    return picture;
}

}  // namespace samples
