// Small drawing aids for the painters of flat surfaces seen in perspective: a point carried
// through a homography without rounding, and block capitals from a 5 × 7 pixel font.
#pragma once

#include <cstdint>

#include "demo/homography.hpp"

namespace samples {

struct PlanePoint {
    double x = 0;
    double y = 0;
};

// (x, y) mapped through h, kept in full precision (demo::apply_homography rounds to a pixel).
inline PlanePoint map_point(const demo::Matrix3& h, double x, double y) {
    const demo::HomPoint2 m = demo::transformed(h, {x, y, 1});
    return {m.x / m.w, m.y / m.w};
}

// Whether the cell (col, row) of capital letter c (A to Z, 5 columns × 7 rows, row 0 at the
// top) is inked. Anything else is blank.
inline bool letter_ink(char c, int col, int row) {
    static constexpr std::uint8_t font[26][7] = {
        {14, 17, 17, 31, 17, 17, 17}, {30, 17, 17, 30, 17, 17, 30}, {14, 17, 16, 16, 16, 17, 14},
        {30, 17, 17, 17, 17, 17, 30}, {31, 16, 16, 30, 16, 16, 31}, {31, 16, 16, 30, 16, 16, 16},
        {14, 17, 16, 23, 17, 17, 15}, {17, 17, 17, 31, 17, 17, 17}, {14, 4, 4, 4, 4, 4, 14},
        {7, 2, 2, 2, 2, 18, 12},      {17, 18, 20, 24, 20, 18, 17}, {16, 16, 16, 16, 16, 16, 31},
        {17, 27, 21, 21, 17, 17, 17}, {17, 17, 25, 21, 19, 17, 17}, {14, 17, 17, 17, 17, 17, 14},
        {30, 17, 17, 30, 16, 16, 16}, {14, 17, 17, 17, 21, 18, 13}, {30, 17, 17, 30, 20, 18, 17},
        {15, 16, 16, 14, 1, 1, 30},   {31, 4, 4, 4, 4, 4, 4},       {17, 17, 17, 17, 17, 17, 14},
        {17, 17, 17, 17, 17, 10, 4},  {17, 17, 17, 21, 21, 21, 10}, {17, 17, 10, 4, 10, 17, 17},
        {17, 17, 10, 4, 4, 4, 4},     {31, 1, 2, 4, 8, 16, 31},
    };
    if (c < 'A' || c > 'Z' || col < 0 || col >= 5 || row < 0 || row >= 7) return false;
    return (font[c - 'A'][row] >> (4 - col) & 1) != 0;
}

// Whether point (x, y) falls on the ink of text written from (left, top) in letters `scale`
// units per font cell, one blank cell between letters.
inline bool text_ink(const char* text, double left, double top, double scale, double x, double y) {
    if (x < left || y < top) return false;
    const int col = static_cast<int>((x - left) / scale);
    const int row = static_cast<int>((y - top) / scale);
    int letter = col / 6;
    for (const char* c = text; *c; ++c, --letter) {
        if (letter == 0) return letter_ink(*c, col % 6, row);
    }
    return false;
}

}  // namespace samples
