#pragma once

#include <array>

namespace quadview {

struct Viewport {
    int x = 0;  // pixels from the window's left edge
    int y = 0;  // pixels from the window's bottom edge
    int width = 0;
    int height = 0;
    bool operator==(const Viewport&) const = default;
};

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// One quarter of the window: where it is and how the scene is looked at there.
struct QuarterView {
    Viewport viewport;
    bool perspective = false;  // otherwise the start-up orthographic box
    Vector3 eye;
    Vector3 centre;
    Vector3 up;
};

// The four quarters of a width × height window, halves truncated, in drawing order: the corner
// perspective bottom left, then the front (along −z) bottom right, the top (along −y) top left
// and the side (along −x) top right. An odd size leaves the last column or row uncovered.
std::array<QuarterView, 4> quarter_views(int width, int height);

}  // namespace quadview
