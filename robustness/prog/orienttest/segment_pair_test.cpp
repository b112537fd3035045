#include "segment_pair.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "demo/random.hpp"

namespace {

using demo::Point2;
using demo::Segment2;

// The generator's values after demo::srand(2005), worked out from its recurrence
// (state ← state × 214013 + 2531011, value = bits 16 to 30 of the state):
//   draws 1-4   6586 29698 23478 14885     draws 9-12   20509 24504  4213 18110
//   draws 5-8  12969 20570 22909 28571     draws 13-16  21716 14449 16879 11945
// and the fifth key's draws (41 to 48): 5127 9278 17431 4674, 271 16750 20466 5039.
double u(int value) {
    return value / 32767.0;
}

void expect_segment(const Segment2& s, Point2 a, Point2 b) {
    EXPECT_EQ(s.a.x, a.x);
    EXPECT_EQ(s.a.y, a.y);
    EXPECT_EQ(s.b.x, b.x);
    EXPECT_EQ(s.b.y, b.y);
}

TEST(RandomSegment, DrawsFourValuesAndPutsTheLeftEndpointFirst) {
    demo::srand(2005);
    // a.x = 6586 < b.x = 23478: kept as drawn.
    expect_segment(orienttest::random_segment(), {u(6586), u(29698)}, {u(23478), u(14885)});
    orienttest::random_segment();
    // Drawn as (20509, 24504), (4213, 18110): the endpoints are exchanged.
    expect_segment(orienttest::random_segment(), {u(4213), u(18110)}, {u(20509), u(24504)});
}

TEST(FirstPair, TwoSegmentsAsDrawn) {
    demo::srand(2005);
    const orienttest::SegmentPair pair = orienttest::first_pair();
    expect_segment(pair.first, {u(6586), u(29698)}, {u(23478), u(14885)});
    expect_segment(pair.second, {u(12969), u(20570)}, {u(22909), u(28571)});
}

TEST(NextPair, FirstKeyAfterStartWritesBothSegments) {
    demo::srand(2005);
    orienttest::first_pair();
    std::ostringstream out;
    const orienttest::SegmentPair pair = orienttest::next_pair(out);
    // Draws 9-12 give (4213, 18110)-(20509, 24504) once exchanged, draws 13-16
    // (16879, 11945)-(21716, 14449); 4213 < 16879 keeps the pair's order. Six significant
    // digits, trailing zeros dropped: 18110 / 32767 = 0.552690… prints as 0.55269.
    EXPECT_EQ(out.str(),
              "Segment [(0.128574.0.55269),(0.625904.0.747826)]\n"
              "Segment [(0.515122.0.364544),(0.66274.0.440962)]\n");
    expect_segment(pair.first, {u(4213), u(18110)}, {u(20509), u(24504)});
    expect_segment(pair.second, {u(16879), u(11945)}, {u(21716), u(14449)});
}

TEST(NextPair, PairIsExchangedWhenTheSecondStartsFurtherLeft) {
    demo::srand(2005);
    orienttest::first_pair();
    std::ostringstream ignored;
    for (int key = 1; key <= 4; ++key) orienttest::next_pair(ignored);
    std::ostringstream out;
    orienttest::SegmentPair pair;
    EXPECT_EQ(orienttest::press_key(pair, out), demo::KeyResult::redraw);
    // Drawn first: (5127, 9278)-(17431, 4674); second: (271, 16750)-(20466, 5039).
    // 5127 > 271, so the second drawn becomes the first segment.
    expect_segment(pair.first, {u(271), u(16750)}, {u(20466), u(5039)});
    expect_segment(pair.second, {u(5127), u(9278)}, {u(17431), u(4674)});
    std::ostringstream expected;
    orienttest::write_segment(expected, pair.first);
    orienttest::write_segment(expected, pair.second);
    EXPECT_EQ(out.str(), expected.str());
}

TEST(Writing, PointsAsTheStreamFormatsDoubles) {
    struct Case {
        Point2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{0.5, 0.25}, "(0.5.0.25)\n"},
        {{1, 0}, "(1.0)\n"},
        {{2.0 / 3, 0.0001}, "(0.666667.0.0001)\n"},
        {{1e-5, 0.1234564}, "(1e-05.0.123456)\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        orienttest::write_point(out, c.point);
        EXPECT_EQ(out.str(), c.expected);
    }
    std::ostringstream out;
    orienttest::write_segment(out, {{0.125, 0.5}, {0.75, 0.8125}});
    EXPECT_EQ(out.str(), "Segment [(0.125.0.5),(0.75.0.8125)]\n");
}

TEST(Crossing, PointOnlyWhenThePredicateSaysSo) {
    const auto cross = orienttest::crossing({{{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}});
    ASSERT_TRUE(cross);
    EXPECT_DOUBLE_EQ(cross->x, 0.5);
    EXPECT_DOUBLE_EQ(cross->y, 0.5);
    // One endpoint on the other segment: the crossing is that endpoint.
    const auto touch = orienttest::crossing({{{0.25, 0.5}, {0.75, 0.5}}, {{0.5, 0.5}, {0.5, 1}}});
    ASSERT_TRUE(touch);
    EXPECT_DOUBLE_EQ(touch->x, 0.5);
    EXPECT_DOUBLE_EQ(touch->y, 0.5);
    EXPECT_FALSE(orienttest::crossing({{{0, 0}, {0.5, 0.5}}, {{0.25, 0.25}, {1, 1}}}));
    EXPECT_FALSE(orienttest::crossing({{{0, 0}, {0.5, 0}}, {{0.75, -1}, {0.75, 1}}}));
}

}  // namespace
