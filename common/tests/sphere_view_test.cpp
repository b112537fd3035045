/*
 * Checks that the view box keeps a half extent of 1.25 along the window's shorter side and
 * stretches the other by the ratio of the sides.
 */
#include "demo/sphere_view.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AspectViewBox, KeepsTheWindowsProportions) {
    struct Case {
        int width, height;
        demo::ViewBox expected;
    };
    // For 400 × 800 the vertical half extent is 1.25 · 800 / 400 = 2.5. A side of 0 counts as 1,
    // hence 1.25 · 300 / 1 = 375.
    const Case cases[] = {
        {800, 800, {-1.25, 1.25, -1.25, 1.25}},
        {400, 800, {-1.25, 1.25, -2.5, 2.5}},  // tall: the vertical extent grows
        {800, 400, {-2.5, 2.5, -1.25, 1.25}},  // wide: the horizontal extent grows
        {0, 0, {-1.25, 1.25, -1.25, 1.25}},    // minimised: still a finite box
        {300, 0, {-375, 375, -1.25, 1.25}},
    };
    for (const Case& c : cases) {
        const demo::ViewBox box = demo::aspect_view_box(c.width, c.height);
        EXPECT_DOUBLE_EQ(box.left, c.expected.left) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(box.right, c.expected.right) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(box.bottom, c.expected.bottom) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(box.top, c.expected.top) << c.width << " x " << c.height;
    }
}

}  // namespace
