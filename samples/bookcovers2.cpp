#include <algorithm>
#include <array>
#include <cstdint>

#include "demo/homography.hpp"
#include "desk_scene.hpp"
#include "painters.hpp"

namespace samples {
namespace {

// twinpane's point pairs: each scene point as the second view shows it and as the first does.
constexpr std::array<demo::HomPoint2, 4> in_second = {
    {{811, 173, 1}, {985, 251, 1}, {763, 371, 1}, {904, 443, 1}}};
constexpr std::array<demo::HomPoint2, 4> in_first = {
    {{831, 281, 1}, {948, 423, 1}, {788, 505, 1}, {874, 641, 1}}};

// A yellow sticky note that lies on the table only while the second view is taken.
bool on_note(int x, int y) {
    return x >= 250 && x < 390 && y >= 480 && y < 620;
}

}  // namespace

// The table of bookcovers1 seen from a second viewpoint, under cooler and dimmer light, with a
// sticky note that was not there for the first view. Each pixel takes the first picture's pixel
// that twinpane's homography sends it to, so where the views overlap twinpane's blend is in
// register: covers and pencil sharp, the note a ghost, the overlap brighter than the rest.
// Beyond the first picture's frame the table goes on.
demo::RgbImage paint_bookcovers2() {
    demo::Matrix3 to_first{};
    demo::compute_homography(in_second, in_first, to_first);
    const demo::RgbImage first = paint_bookcovers1();
    const DeskScene scene;
    constexpr double light[3] = {0.70, 0.80, 1.0};

    demo::RgbImage picture(desk_width, desk_height);
    for (int y = 0; y < desk_height; ++y) {
        for (int x = 0; x < desk_width; ++x) {
            std::uint8_t* pixel = picture.view().at(x, y);
            if (on_note(x, y)) {
                pixel[0] = 255;
                pixel[1] = 235;
                pixel[2] = 90;
                continue;
            }
            int col = 0;
            int row = 0;
            demo::apply_homography(to_first, x, y, col, row);
            std::uint8_t seen[3];
            if (col >= 0 && col < desk_width && row >= 0 && row < desk_height) {
                std::copy_n(first.view().at(col, row), 3, seen);
            } else {
                scene.colour(col, row, seen);
            }
            for (int c = 0; c < 3; ++c) {
                pixel[c] = static_cast<std::uint8_t>(std::min(255.0, seen[c] * light[c]));
            }
        }
    }
    return picture;
}

}  // namespace samples
