/*
 * Pairs four equal viewports with cameras aimed at the origin.
 */
#include "quarter_views.hpp"

namespace quadview {

std::array<QuarterView, 4> quarter_views(int width, int height) {
    const int w = width / 2;
    const int h = height / 2;
    const Vector3 origin = {0, 0, 0};
    const Vector3 y_up = {0, 1, 0};
    // The view down the y axis takes z as up, because up must not be parallel to the line of
    // sight.
    return {{
        {{0, 0, w, h}, true, {5, 5, 5}, origin, y_up},
        {{w, 0, w, h}, false, {0, 0, 1}, origin, y_up},
        {{0, h, w, h}, false, {0, 1, 0}, origin, {0, 0, 1}},
        {{w, h, w, h}, false, {1, 0, 0}, origin, y_up},
    }};
}

}  // namespace quadview
