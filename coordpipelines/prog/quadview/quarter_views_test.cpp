#include "quarter_views.hpp"

#include <gtest/gtest.h>

namespace {

using quadview::Viewport;

TEST(QuarterViews, QuartersInDrawingOrderWithTruncatedHalves) {
    struct Case {
        int width, height;
        Viewport expected[4];  // bottom left, bottom right, top left, top right
    };
    const Case cases[] = {
        {750,
         750,
         {{0, 0, 375, 375}, {375, 0, 375, 375}, {0, 375, 375, 375}, {375, 375, 375, 375}}},
        // Odd sizes: the last column and the top row stay uncovered.
        {751,
         401,
         {{0, 0, 375, 200}, {375, 0, 375, 200}, {0, 200, 375, 200}, {375, 200, 375, 200}}},
        {1, 1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        const auto views = quadview::quarter_views(c.width, c.height);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(views[k].viewport, c.expected[k])
                << c.width << " x " << c.height << ", " << k;
        }
    }
}

}  // namespace
