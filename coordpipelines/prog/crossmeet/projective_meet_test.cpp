#include "projective_meet.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "demo/random.hpp"

namespace {

using demo::HomPoint2;

std::string point_text(const HomPoint2& v) {
    std::ostringstream out;
    crossmeet::write_point(out, v);
    return out.str();
}

TEST(NormalizeW, DividesThroughUnlessThePointIsAtInfinity) {
    struct Case {
        HomPoint2 v, expected;
    };
    const Case cases[] = {
        {{2, 4, 2}, {1, 2, 1}},
        {{-0.25, 0.5, -0.5}, {0.5, -1, 1}},
        {{0.3, -0.7, 0}, {0.3, -0.7, 0}},  // a direction: left as it is
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        HomPoint2 v = c.v;
        crossmeet::normalize_w(v);
        EXPECT_EQ(point_text(v), point_text(c.expected));
        EXPECT_EQ(v.w, c.expected.w);
    }
}

TEST(WritePoint, BracketsWithSixSignificantDigits) {
    EXPECT_EQ(point_text({0.5, 0.25, 1}), "[0.5,0.25,1]");
    EXPECT_EQ(point_text({1.0 / 3, -2, 0}), "[0.333333,-2,0]");
    EXPECT_EQ(point_text({1e-7, 123456789, 1}), "[1e-07,1.23457e+08,1]");
}

TEST(RandomHomPoint, DrawsXThenYWithWOne) {
    demo::srand(99);
    const double x = demo::uniform01();
    const double y = demo::uniform01();
    demo::srand(99);
    const HomPoint2 v = crossmeet::random_hom_point();
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.w, 1);
}

// Every case uses coordinates that are exact in binary, so the printed numbers are exact.
TEST(SetSegments, SixLinesPerPairAndTheVerdict) {
    struct Case {
        const char* what;
        HomPoint2 p, q, r, s;
        const char* expected;
    };
    const Case cases[] = {
        // PQ on y = x, RS on x + y = 1: they meet at (0.5, 0.5), Q itself.
        {"meeting at an endpoint",
         {0, 0, 1},
         {0.5, 0.5, 1},
         {0.25, 0.75, 1},
         {0.75, 0.25, 1},
         "P=[0,0,1]\nQ=[0.5,0.5,1]\nR=[0.25,0.75,1]\nS=[0.75,0.25,1]\n"
         "Intersection point of lines:0.5 0.5\nLine segments intersect.\n"},
        // Endpoints given right to left are put in order first.
        {"endpoints exchanged",
         {0.5, 0.5, 1},
         {0, 0, 1},
         {0.75, 0.25, 1},
         {0.25, 0.75, 1},
         "P=[0,0,1]\nQ=[0.5,0.5,1]\nR=[0.25,0.75,1]\nS=[0.75,0.25,1]\n"
         "Intersection point of lines:0.5 0.5\nLine segments intersect.\n"},
        // RS on x + y = 1.5: the lines meet at (0.75, 0.75), past Q.
        {"meeting beyond a segment",
         {0, 0, 1},
         {0.5, 0.5, 1},
         {0.5, 1, 1},
         {1, 0.5, 1},
         "P=[0,0,1]\nQ=[0.5,0.5,1]\nR=[0.5,1,1]\nS=[1,0.5,1]\n"
         "Intersection point of lines:0.75 0.75\nLine segments do not intersect.\n"},
        // Parallel lines meet at infinity: the raw direction (-1/16, -1/16, 0) is kept.
        {"parallel",
         {0, 0, 1},
         {0.5, 0.5, 1},
         {0, 0.25, 1},
         {0.5, 0.75, 1},
         "P=[0,0,1]\nQ=[0.5,0.5,1]\nR=[0,0.25,1]\nS=[0.5,0.75,1]\n"
         "Intersection point of lines:-0.0625 -0.0625\nLine segments do not intersect.\n"},
        // A vertical PQ from y = 1/8 to 1/4 at x = 1/2: the lines meet at (0.5, 0.5), which has
        // PQ's x but lies above it.
        {"vertical segment missed",
         {0.5, 0.125, 1},
         {0.5, 0.25, 1},
         {0.25, 0.75, 1},
         {0.75, 0.25, 1},
         "P=[0.5,0.125,1]\nQ=[0.5,0.25,1]\nR=[0.25,0.75,1]\nS=[0.75,0.25,1]\n"
         "Intersection point of lines:0.5 0.5\nLine segments do not intersect.\n"},
        {"vertical segment crossed",
         {0.5, 0.75, 1},
         {0.5, 0.25, 1},
         {0.25, 0.75, 1},
         {0.75, 0.25, 1},
         "P=[0.5,0.75,1]\nQ=[0.5,0.25,1]\nR=[0.25,0.75,1]\nS=[0.75,0.25,1]\n"
         "Intersection point of lines:0.5 0.5\nLine segments intersect.\n"},
        // Two vertical segments side by side, both from y = 0 to 1: the lines meet at infinity,
        // in the raw direction (0, 0.5, 0), whose y lies within both segments' but is no point.
        {"parallel vertical segments",
         {0.25, 0, 1},
         {0.25, 1, 1},
         {0.75, 0, 1},
         {0.75, 1, 1},
         "P=[0.25,0,1]\nQ=[0.25,1,1]\nR=[0.75,0,1]\nS=[0.75,1,1]\n"
         "Intersection point of lines:0 0.5\nLine segments do not intersect.\n"},
    };
    for (const Case& c : cases) {
        crossmeet::MeetScene scene;
        std::ostringstream out;
        crossmeet::set_segments(scene, c.p, c.q, c.r, c.s, out);
        EXPECT_EQ(out.str(), c.expected) << c.what;
        EXPECT_EQ(scene.segments_cross,
                  std::string(c.expected).ends_with("Line segments intersect.\n"))
            << c.what;
    }
}

TEST(SetSegments, VerticalSegmentIsJudgedByYWhenRoundingMovesTheMeetingPointOffItsX) {
    // PQ vertical at x = 0.3 from y = 0.2 to 0.8; RS on y = x + 0.2 crosses it at (0.3, 0.5).
    crossmeet::MeetScene scene;
    std::ostringstream out;
    crossmeet::set_segments(scene, {0.3, 0.2, 1}, {0.3, 0.8, 1}, {0.1, 0.3, 1}, {0.5, 0.7, 1}, out);
    ASSERT_NE(scene.meet.x, 0.3);  // what the fixture is for: x alone would say "not on PQ"
    EXPECT_NEAR(scene.meet.x, 0.3, 1e-15);
    EXPECT_NEAR(scene.meet.y, 0.5, 1e-15);
    EXPECT_EQ(out.str(),
              "P=[0.3,0.2,1]\nQ=[0.3,0.8,1]\nR=[0.1,0.3,1]\nS=[0.5,0.7,1]\n"
              "Intersection point of lines:0.3 0.5\nLine segments intersect.\n");
    EXPECT_TRUE(scene.segments_cross);
}

TEST(SetSegments, DirectionsAreUnitVectorsFromPToQ) {
    crossmeet::MeetScene scene;
    std::ostringstream out;
    crossmeet::set_segments(scene, {0.75, 0.5, 1}, {0.15, -0.3, 1}, {0, 0, 1}, {0, 1, 1}, out);
    // Given right to left, so exchanged: Q − P = (0.6, 0.8), already of length 1.
    EXPECT_DOUBLE_EQ(scene.dir_pq.x, 0.6);
    EXPECT_DOUBLE_EQ(scene.dir_pq.y, 0.8);
    EXPECT_EQ(scene.dir_rs.x, 0);
    EXPECT_EQ(scene.dir_rs.y, 1);
}

}  // namespace
