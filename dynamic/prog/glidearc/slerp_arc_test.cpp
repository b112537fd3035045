/*
 * Checks the arc's arithmetic without opening a window. The parameter tests follow the repeated
 * sums of 0.01 past their rounding, and the arc tests measure chords between returned points. The
 * tests of drawing and keys seed the shared generator, record what it yields, then seed it again
 * and compare, so each depends on the exact number and order of draws.
 */
#include "slerp_arc.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "demo/random.hpp"

namespace {

using demo::Point3;

double distance(const Point3& a, const Point3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

double length(const Point3& a) {
    return distance(a, {0, 0, 0});
}

TEST(AdvanceL, RunsFromOneHundredthToNinetyNineHundredthsThenBackToZero) {
    double l = 0;
    // Later cycles show that the return to 0 drops the rounding error gathered over the sums, so
    // it does not build up from one cycle to the next.
    for (int cycle = 0; cycle < 3; ++cycle) {
        for (int k = 1; k <= 99; ++k) {
            l = glidearc::advance_l(l);
            ASSERT_NEAR(l, k / 100.0, 1e-12) << "frame " << k;
        }
        // The hundredth sum of 0.01 lies just above 1.
        l = glidearc::advance_l(l);
        ASSERT_EQ(l, 0.0) << "cycle " << cycle;
    }
}

TEST(ArcParameters, OneHundredAndOneVerticesEndingAtOne) {
    const std::vector<double> t = glidearc::arc_parameters();
    // Stops the test on a wrong size, since t[50] below is read unchecked.
    ASSERT_EQ(t.size(), 101u);
    EXPECT_EQ(t.front(), 0.0);
    EXPECT_NEAR(t[50], 0.5, 1e-12);
    EXPECT_NEAR(t.back(), 1.0, 1e-12);
}

TEST(ArcPoint, StartsAtPEndsAtQAndStaysOnTheSphere) {
    demo::srand(1234);
    for (int n = 0; n < 20; ++n) {
        const glidearc::PointPair pair = glidearc::choose_pair();
        EXPECT_NEAR(length(pair.p), 1, 1e-12);
        EXPECT_NEAR(length(pair.q), 1, 1e-12);
        EXPECT_LT(distance(glidearc::arc_point(pair, 0), pair.p), 1e-6) << n;
        EXPECT_LT(distance(glidearc::arc_point(pair, 1), pair.q), 1e-5) << n;
        // Equal steps of t are equal steps along the arc.
        const Point3 quarter = glidearc::arc_point(pair, 0.25);
        const Point3 half = glidearc::arc_point(pair, 0.5);
        EXPECT_NEAR(length(half), 1, 1e-6);
        // On one circle equal angles have equal chords, so straight distances are enough to
        // compare the two quarter steps.
        EXPECT_NEAR(distance(pair.p, quarter), distance(quarter, half), 1e-5) << n;
    }
}

TEST(ArcPoint, SamePointTwiceCollapsesTheArcToIt) {
    const Point3 p = demo::sphere_point(0.5, 0.25);
    for (const double t : glidearc::arc_parameters()) {
        // P and Q coincide here, so the angle between them is zero. A result that is not a number
        // would fail as well, because it never compares less.
        const Point3 a = glidearc::arc_point({p, p}, t);
        ASSERT_LT(distance(a, p), 1e-6) << t;
    }
}

TEST(ChoosePair, DrawsLatitudeThenLongitudeForPThenForQ) {
    demo::srand(1234);
    // Four draws make a pair; the fifth is kept to show where the generator must stand afterwards.
    double draws[5];
    for (double& d : draws) d = demo::uniform01();

    demo::srand(1234);
    const glidearc::PointPair pair = glidearc::choose_pair();
    const Point3 points[2] = {pair.p, pair.q};
    for (int n = 0; n < 2; ++n) {
        // Read the latitude and longitude back from the point.
        const double latitude = std::asin(points[n].y);
        // atan2 gives an angle from minus pi to pi, while the draws span a full turn from 0, so a
        // negative one is moved up by a turn: -1 becomes about 5.28.
        double longitude = std::atan2(points[n].x, points[n].z);
        if (longitude < 0) longitude += 2 * 3.14159265358979;
        // Uses the same shortened constants as choose_pair. The tolerance of 1e-7 also covers
        // their gap to the longer pi above, about 7e-9 over a full turn.
        EXPECT_NEAR(latitude, draws[2 * n] * 3.14159265 - 1.570796325, 1e-7) << n;
        EXPECT_NEAR(longitude, draws[2 * n + 1] * 3.14159265 * 2, 1e-7) << n;
    }
    // Four draws and no more.
    EXPECT_EQ(demo::uniform01(), draws[4]);
}

TEST(PressKey, OnlyLowerCaseQQuitsAndEveryOtherKeyTakesTheNextPair) {
    demo::srand(1234);
    const glidearc::PointPair first = glidearc::choose_pair();
    const glidearc::PointPair second = glidearc::choose_pair();

    demo::srand(1234);
    // Needs no starting values, as any key but 'q' replaces the whole pair.
    glidearc::PointPair pair;
    EXPECT_EQ(glidearc::press_key(pair, 0), demo::KeyResult::redraw);  // main's call at start
    EXPECT_EQ(pair.p.x, first.p.x);
    EXPECT_EQ(pair.q.z, first.q.z);
    EXPECT_EQ(glidearc::press_key(pair, 'q'), demo::KeyResult::quit);
    EXPECT_EQ(pair.p.x, first.p.x);  // quitting draws nothing
    EXPECT_EQ(glidearc::press_key(pair, 'Q'), demo::KeyResult::redraw);
    // Matching the second pair also proves that 'q' took no draws in between.
    EXPECT_EQ(pair.p.x, second.p.x);
    EXPECT_EQ(pair.q.z, second.q.z);
}

}  // namespace
