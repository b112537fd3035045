// What the pictures of glidearc and axisspin share: an 800 × 800 window showing −1.25 … 1.25
// both ways, a grey sphere of radius 0.99 around the origin and points drawn on it.
#pragma once

#include <cmath>

#include "demo/quaternion.hpp"
#include "picture_facts.hpp"
#include "window_session.hpp"

namespace sphere_scene {

using lumenfold_test::Picture;
using lumenfold_test::Rgb;

inline constexpr int window_size = 800;
inline constexpr double pixels_per_unit = window_size / 2.5;
using namespace lumenfold_test::colours;
inline constexpr Rgb grey = {204, 204, 204};

// Where the orthographic view puts p: its column, and its row counted from the top.
inline int column_of(const demo::Point3& p) {
    return static_cast<int>(window_size / 2 + p.x * pixels_per_unit);
}
inline int row_of(const demo::Point3& p) {
    return window_size - 1 - static_cast<int>(window_size / 2 + p.y * pixels_per_unit);
}

// Whether colour c lies within `reach` pixels of where the view puts p.
inline bool colour_near(const Picture& picture, const demo::Point3& p, Rgb c, int reach) {
    return lumenfold_test::colour_near(picture, column_of(p), row_of(p), c, reach);
}

// The sphere is a grey disc of 317 pixels around the window's centre: grey at the centre and
// just inside that radius all round (the scene may cover a sample or two), white just outside
// it on the diagonals, clear of the coordinate axes.
inline bool shows_sphere_at_centre(const Picture& picture) {
    constexpr double pi = 3.14159265358979;
    constexpr double rim = 0.99 * pixels_per_unit;
    constexpr int centre = window_size / 2;
    int grey_inside = 0;
    for (int k = 0; k < 16; ++k) {
        const double a = k * pi / 8 + 0.1;
        const int x = static_cast<int>(centre + (rim - 8) * std::cos(a));
        const int y = static_cast<int>(centre + (rim - 8) * std::sin(a));
        if (picture.at(x, y) == grey) ++grey_inside;
    }
    for (int k = 0; k < 4; ++k) {
        const double a = k * pi / 2 + pi / 4;
        const int x = static_cast<int>(centre + (rim + 8) * std::cos(a));
        const int y = static_cast<int>(centre + (rim + 8) * std::sin(a));
        if (!(picture.at(x, y) == white)) return false;
    }
    return grey_inside >= 14 && picture.at(centre, centre) == grey;
}

// The yellow coordinate axes where they reach out beyond the sphere: +y above it and +x to its
// right (+z points at the viewer and covers no pixel of its own).
inline bool shows_axes(const Picture& picture) {
    return colour_near(picture, {0, 1.1, 0}, yellow, 2) &&
           colour_near(picture, {1.1, 0, 0}, yellow, 2);
}

// Black text whose base line starts at (x, y) in window pixels, origin at the lower left: the
// letters fill a fair share of the 400 × 19 pixels just above that base line.
inline bool shows_caption_at(const Picture& picture, int x, int y) {
    const int base_row = window_size - 1 - y;
    int dark = 0;
    for (int row = base_row - 18; row <= base_row; ++row) {
        for (int column = x; column < x + 400; ++column) dark += picture.at(column, row) == black;
    }
    return dark > 400;
}

}  // namespace sphere_scene
