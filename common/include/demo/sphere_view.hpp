// The view that glidearc and axisspin share: the projection that keeps a window's proportions
// (a box centred on the origin, 2.5 units across its shorter side and wider along the longer
// one, so a unit sphere stays round and wholly in view; depth from −2 to 2), and the fixed
// parts of their scene: the grey sphere and the coordinate axes.
#pragma once

#include <algorithm>

namespace demo {

struct ViewBox {
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
};

// The box for a window of width × height pixels. The proportion is held in single precision;
// a side of 0 pixels (a minimised window) counts as 1, so the box stays finite.
inline ViewBox aspect_view_box(int width, int height) {
    constexpr double half = 1.25;
    const float a =
        static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    if (width <= height) return {-half, half, -half / a, half / a};
    return {-half * a, half * a, -half, half};
}

// The reshape callback: viewport over the whole window, the projection set to the box above,
// then a redraw is requested.
void reshape_aspect_view(int width, int height);

// A flat grey disc of radius 0.99 (the sphere, unlit), hiding whatever lies behind it.
void draw_grey_sphere();

// The three axes in yellow, from the origin to 2 along y, x and z.
void draw_axes();

}  // namespace demo
