// Where a window's two captions are drawn: the test says which pixels are caption pixels, and
// the picture tells where they lie, so a caption drawn in the wrong place or colour shows.
#pragma once

#include <algorithm>
#include <functional>

#include "window_session.hpp"

namespace lumenfold_test {

struct CaptionPixels {
    int lower_left = 0;  // leftmost caption pixel near the lower base line
    int upper_left = 0;  // leftmost caption pixel near the upper base line
    int stray = 0;       // caption pixels near neither
};

// Looks at every pixel that is_caption(x, y, colour) accepts. "Near" a base line is from 24
// pixels above it to 6 below; base lines are given as GL heights, counted from the window's
// bottom like draw_text's positions. A base line with no caption pixel gives the picture's width.
inline CaptionPixels caption_pixels(const Picture& picture, int lower_base_height,
                                    int upper_base_height,
                                    const std::function<bool(int, int, Rgb)>& is_caption) {
    const int lower_base = picture.height - 1 - lower_base_height;
    const int upper_base = picture.height - 1 - upper_base_height;
    CaptionPixels found{picture.width, picture.width, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!is_caption(x, y, picture.at(x, y))) continue;
            if (y >= lower_base - 24 && y <= lower_base + 6) {
                found.lower_left = std::min(found.lower_left, x);
            } else if (y >= upper_base - 24 && y <= upper_base + 6) {
                found.upper_left = std::min(found.upper_left, x);
            } else {
                ++found.stray;
            }
        }
    }
    return found;
}

}  // namespace lumenfold_test
