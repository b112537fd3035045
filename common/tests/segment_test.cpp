/*
 * Checks the turn direction of three points, the yes-or-no segment intersection test and the
 * computed meeting point on small hand-made coordinates. The first two are also called with
 * arguments swapped, to confirm that the sign flips or the answer stays.
 */
#include "demo/segment.hpp"

#include <gtest/gtest.h>

namespace {

using demo::Point2;
using demo::Segment2;

TEST(Orientation, TurnsAndTolerance) {
    struct Case {
        Point2 p, q, r;
        int expected;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 1}, 1},       // left of the line: counter-clockwise
        {{0, 0}, {1, 0}, {0, -1}, -1},     // right of the line: clockwise
        {{0, 0}, {1, 1}, {2, 2}, 0},       // on the line
        {{0, 0}, {1, 0}, {0.5, 9e-7}, 0},  // cross product 9e-7: within the tolerance
        {{0, 0}, {1, 0}, {0.5, -9e-7}, 0}, {{0, 0}, {1, 0}, {0.5, 2e-6}, 1},  // just beyond it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(demo::orientation(c.p, c.q, c.r), c.expected) << c.r.x << "," << c.r.y;
        // Exchanging p and q reverses the line, so left becomes right; a 0 has no sign to flip.
        if (c.expected != 0) {
            EXPECT_EQ(demo::orientation(c.q, c.p, c.r), -c.expected);
        }
    }
}

TEST(SegmentsIntersect, TableOfCasesBothWays) {
    struct Case {
        const char* what;
        Segment2 s, t;
        bool expected;
    };
    // Touching counts as intersecting, but overlap along one line does not. In the last row the
    // segments do cross at (0.5, 0), yet each endpoint's cross product is about 5e-7 in size,
    // within the tolerance, so they count as collinear.
    const Case cases[] = {
        {"crossing", {{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}, true},
        {"endpoint touching the other's middle", {{0, 0}, {1, 0}}, {{0.5, 0}, {0.5, 1}}, true},
        {"shared endpoint", {{0, 0}, {1, 0}}, {{1, 0}, {2, 1}}, true},
        {"disjoint, lines cross outside", {{0, 0}, {1, 0}}, {{2, -1}, {2, 1}}, false},
        {"parallel", {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, false},
        {"collinear overlapping", {{0, 0}, {2, 0}}, {{1, 0}, {3, 0}}, false},
        {"nearly collinear, within 1e-6", {{0, 0}, {1, 0}}, {{0.2, 5e-7}, {0.8, -5e-7}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(demo::segments_intersect(c.s, c.t), c.expected) << c.what;
        EXPECT_EQ(demo::segments_intersect(c.t, c.s), c.expected) << c.what << ", swapped";
    }
}

TEST(IntersectionPoint, CrossingAndTouching) {
    // The lines y = x and y = 1 − x meet where 2x = 1.
    const Point2 cross = demo::intersection_point({{0, 0}, {1, 1}}, {{0, 1}, {1, 0}});
    EXPECT_DOUBLE_EQ(cross.x, 0.5);
    EXPECT_DOUBLE_EQ(cross.y, 0.5);
    const Point2 touch = demo::intersection_point({{0, 0}, {1, 0}}, {{0.25, 0}, {0.25, 1}});
    EXPECT_DOUBLE_EQ(touch.x, 0.25);
    EXPECT_DOUBLE_EQ(touch.y, 0);
}

}  // namespace
