// Facts the window tests read off a window's picture: whether a colour lies near a point,
// whether or how often it appears at all, which columns it spans in a band of rows, and where a
// window's captions are drawn.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "window_session.hpp"

namespace lumenfold_test {

// The plain colours the windows draw in, for a test to name with
// `using namespace lumenfold_test::colours;`.
namespace colours {
inline constexpr Rgb black = {0, 0, 0};
inline constexpr Rgb white = {255, 255, 255};
inline constexpr Rgb red = {255, 0, 0};
inline constexpr Rgb green = {0, 255, 0};
inline constexpr Rgb blue = {0, 0, 255};
inline constexpr Rgb magenta = {255, 0, 255};
inline constexpr Rgb yellow = {255, 255, 0};
}  // namespace colours

// Whether a pixel of colour c lies within `reach` pixels (a square of 2 reach + 1 on a side) of
// column x, row y. Pixels off the picture are not looked at.
inline bool colour_near(const Picture& picture, int x, int y, Rgb c, int reach) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            if (picture.at(px, py) == c) return true;
        }
    }
    return false;
}

// A square window of `size` pixels drawn with the unit-square projection: where a point (x, y)
// of [0, 1] × [0, 1] falls, as the picture's column and row (rows from the top; GL counts them
// from the bottom).
struct UnitSquareWindow {
    int size = 0;

    int column(double x) const { return static_cast<int>(x * size); }
    int row(double y) const { return size - 1 - static_cast<int>(y * size); }
    bool colour_near(const Picture& picture, double x, double y, Rgb c, int reach = 1) const {
        return lumenfold_test::colour_near(picture, column(x), row(y), c, reach);
    }
};

// How many pixels of the picture have colour c, and whether any has.
long count_colour(const Picture& picture, Rgb c);
bool has_colour(const Picture& picture, Rgb c);

// The first and last columns of colour c in the rows top_row … top_row + rows − 1; both −1 when
// there is none.
struct ColumnSpan {
    int first = -1;
    int last = -1;
};
ColumnSpan colour_columns(const Picture& picture, int top_row, int rows, Rgb c);

// Whether the window goes on to show `changes` new pictures, each different from the one before.
// For a program that draws a new frame on every turn of its event loop this is the visible
// effect of a key that changes nothing else: once the picture has changed three times after the
// key was pressed, a whole turn of the loop has begun after the key reached the program, so the
// key has been handled and the program still runs.
inline bool shows_new_frames(WindowSession& session, int changes = 3) {
    Picture last = session.capture();
    for (int k = 0; k < changes; ++k) {
        auto next =
            session.wait_for_picture([&](const Picture& p) { return p.bytes != last.bytes; });
        if (!next) return false;
        last = std::move(*next);
    }
    return true;
}

// Where a window's two captions are drawn: the test says which pixels are caption pixels, and
// the picture tells where they lie, so a caption drawn in the wrong place or colour shows.
struct CaptionPixels {
    int lower_left = 0;  // leftmost caption pixel near the lower base line
    int upper_left = 0;  // leftmost caption pixel near the upper base line
    int stray = 0;       // caption pixels near neither
};

// Looks at every pixel that is_caption(x, y, colour) accepts. "Near" a base line is from 24
// pixels above it to 6 below; base lines are given as GL heights, counted from the window's
// bottom like draw_text's positions. A base line with no caption pixel gives the picture's width.
CaptionPixels caption_pixels(const Picture& picture, int lower_base_height, int upper_base_height,
                             const std::function<bool(int, int, Rgb)>& is_caption);

// Both captions start at column x, or up to four pixels right of it (a glyph's left bearing),
// and no caption pixel lies anywhere else.
inline bool captions_start_at(const CaptionPixels& captions, int x) {
    const auto starts_at_x = [x](int left) { return left >= x && left <= x + 4; };
    return starts_at_x(captions.lower_left) && starts_at_x(captions.upper_left) &&
           captions.stray == 0;
}

}  // namespace lumenfold_test
