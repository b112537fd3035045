#include "sweep_line.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "demo/random.hpp"

namespace {

using sweepcross::DrawnSegment;
using sweepcross::Sweep;

// A hand-made set, started, with its narration kept for reading back.
struct HandSweep {
    explicit HandSweep(const std::vector<DrawnSegment>& drawn)
        : sweep(static_cast<int>(drawn.size())) {
        sweepcross::begin_sweep(sweep, drawn, out);
    }
    // The narration of one key press.
    std::string press(unsigned char key = ' ') {
        out.str("");
        EXPECT_EQ(sweepcross::press_key(sweep, key, out), demo::KeyResult::redraw);
        return out.str();
    }
    Sweep sweep;
    std::ostringstream out;
};

TEST(Sweep, CrossingFoundWhenTheSecondSegmentIsInserted) {
    // 0 rises from (0.1, 0.1) to (0.5, 0.5); 1 falls from (0.2, 0.5) to (0.6, 0.1) and starts
    // above 0 at x = 0.2, so they are neighbours at once.
    HandSweep s({{{0.1, 0.1}, {0.5, 0.5}}, {{0.2, 0.5}, {0.6, 0.1}}});
    EXPECT_EQ(s.out.str(),
              "Sort the x-coordinates of segment endpoints.\n"
              "Insert segment number 0\n"
              "Above:-1 Below;-1\n");
    EXPECT_EQ(s.press(),
              "Number of segments crossing the Y sweep line:1\n"
              "Insert segment number 1\n"
              "Above:-1 Below;0\n"
              "segments 1 and 0 intersect.\n");
    EXPECT_TRUE(s.sweep.detected);
    EXPECT_EQ(s.sweep.pair_first, 1);
    EXPECT_EQ(s.sweep.pair_second, 0);

    // Found: the sweep is frozen until 'r'.
    EXPECT_EQ(s.press(), "");
    EXPECT_EQ(s.sweep.current_event, 1u);
    EXPECT_EQ(s.sweep.step_count, 1);
}

TEST(Sweep, CrossingFoundAtARemovalNamesTheUpperNeighbourFirst) {
    // 0 rises, 2 falls and they cross near x = 0.31; the short flat 1 lies between them from
    // x = 0.02 to 0.2 and touches neither, so 0 and 2 meet as neighbours only when 1 leaves.
    HandSweep s({{{0.0, 0.3}, {0.6, 0.7}}, {{0.02, 0.5}, {0.2, 0.5}}, {{0.05, 0.7}, {0.6, 0.3}}});
    EXPECT_EQ(s.press(),
              "Number of segments crossing the Y sweep line:1\n"
              "Insert segment number 1\n"
              "Above:-1 Below;0\n");
    EXPECT_EQ(s.press(),
              "Number of segments crossing the Y sweep line:2\n"
              "Insert segment number 2\n"
              "Above:-1 Below;1\n");
    std::ostringstream order;
    sweepcross::write_sweep_order(s.sweep, order);
    EXPECT_EQ(order.str(), "Order on the sweep line:0 1 2 \n");

    EXPECT_EQ(s.press(),
              "Number of segments crossing the Y sweep line:3\n"
              "Remove segment number 1\n"
              "Above:2 Below;0\n"
              "segments 2 and 0 intersect.\n");
    EXPECT_TRUE(s.sweep.detected);
    EXPECT_EQ(s.sweep.pair_first, 2);
    EXPECT_EQ(s.sweep.pair_second, 0);
}

TEST(Sweep, SetWithoutCrossingFinishesAfterTwiceTheSegmentCountPresses) {
    HandSweep s({{{0.1, 0.1}, {0.3, 0.2}}, {{0.2, 0.6}, {0.4, 0.7}}});
    EXPECT_EQ(s.press(),
              "Number of segments crossing the Y sweep line:1\n"
              "Insert segment number 1\n"
              "Above:-1 Below;0\n");
    EXPECT_EQ(s.press(),
              "Number of segments crossing the Y sweep line:2\n"
              "Remove segment number 0\n"
              "Above:1 Below;-1\n");
    EXPECT_EQ(s.press(),
              "Number of segments crossing the Y sweep line:1\n"
              "Remove segment number 1\n"
              "Above:-1 Below;-1\n");
    EXPECT_TRUE(s.sweep.active.empty());
    EXPECT_FALSE(sweepcross::finished(s.sweep));

    // The fourth press (2n) only marks the end; later ones change nothing but the count.
    EXPECT_EQ(s.press(), "");
    EXPECT_TRUE(sweepcross::finished(s.sweep));
    EXPECT_EQ(s.press(), "");
    EXPECT_EQ(s.sweep.step_count, 5);
    EXPECT_EQ(s.sweep.current_event, 3u);
    EXPECT_FALSE(s.sweep.detected);
}

TEST(Sweep, EndpointsWithEqualXKeepTheirDrawingOrder) {
    // Segment a's right end and segment b's left end share x = 0.5; whichever segment was drawn
    // first has its endpoint processed first. Endpoints are also drawn right end first.
    const DrawnSegment a{{0.5, 0.5}, {0.2, 0.5}};
    const DrawnSegment b{{0.5, 0.1}, {0.8, 0.1}};
    struct Case {
        std::vector<DrawnSegment> drawn;
        std::vector<std::pair<int, int>> events;  // (segment, kind) in processing order
    };
    const Case cases[] = {
        {{a, b}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {{b, a}, {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
    };
    for (const Case& c : cases) {
        const HandSweep s(c.drawn);
        std::vector<std::pair<int, int>> events;
        for (const auto& e : s.sweep.events) events.emplace_back(e.index, e.kind);
        EXPECT_EQ(events, c.events);
    }
}

TEST(Sweep, CollinearOverlapIsPlacedBelowItsEqualAndRemovesItsOwnEntry) {
    // Two overlapping pieces of the line y = 0.5: same height wherever both exist, so neither
    // is a neighbour of the other and the predicate calls them apart.
    HandSweep s({{{0.0, 0.5}, {0.4, 0.5}}, {{0.2, 0.5}, {0.6, 0.5}}});
    EXPECT_EQ(s.press(),
              "Number of segments crossing the Y sweep line:1\n"
              "Insert segment number 1\n"
              "Above:-1 Below;-1\n");
    ASSERT_EQ(s.sweep.active.size(), 2u);
    EXPECT_EQ(s.sweep.active[0].index, 1);  // below its equal
    EXPECT_EQ(s.sweep.active[1].index, 0);

    EXPECT_EQ(s.press(),
              "Number of segments crossing the Y sweep line:2\n"
              "Remove segment number 0\n"
              "Above:-1 Below;-1\n");
    ASSERT_EQ(s.sweep.active.size(), 1u);
    EXPECT_EQ(s.sweep.active[0].index, 1);
    EXPECT_FALSE(s.sweep.detected);
}

TEST(Sweep, RandomSetsHaveShortSegmentsWithADistinctLeftAndRightEnd) {
    demo::srand(7);
    Sweep sweep(10);
    std::ostringstream out;
    for (int set = 0; set < 3000; ++set) {
        sweepcross::press_key(sweep, 'r', out);
        std::vector<int> insertions(10);
        std::vector<int> removals(10);
        for (std::size_t e = 0; e < sweep.events.size(); ++e) {
            const auto& event = sweep.events[e];
            if (e > 0) {
                ASSERT_LE(sweep.events[e - 1].x, event.x);
            }
            (event.kind == sweepcross::left_kind ? insertions : removals)[event.index] += 1;
        }
        for (int i = 0; i < 10; ++i) {
            const auto& s = sweep.segments[i];
            ASSERT_LT(s.left.x, s.right.x) << "set " << set << " segment " << i;
            const double dx = s.right.x - s.left.x;
            const double dy = s.right.y - s.left.y;
            ASSERT_LE(dx * dx + dy * dy, 0.3 * 0.3);
            ASSERT_EQ(insertions[i], 1);
            ASSERT_EQ(removals[i], 1);
        }
    }
}

TEST(Sweep, ADrawWithBothEndpointsAtOneXIsDrawnAgainWithFourMoreDraws) {
    // The first seed whose first four draws give a short segment with equal x and whose next
    // four give an acceptable one: the segment must be made of draws five to eight.
    double next[4] = {};
    unsigned int seed = 1;
    for (;; ++seed) {
        demo::srand(seed);
        double first[4];
        for (double& d : first) d = demo::uniform01();
        if (first[0] != first[2] || (first[1] - first[3]) * (first[1] - first[3]) > 0.09) {
            continue;
        }
        for (double& d : next) d = demo::uniform01();
        const double dx = next[0] - next[2];
        const double dy = next[1] - next[3];
        if (next[0] != next[2] && dx * dx + dy * dy <= 0.09) break;
    }
    demo::srand(seed);
    Sweep sweep(1);
    std::ostringstream out;
    sweepcross::generate_segments(sweep, out);
    const auto& s = sweep.segments[0];
    const bool p_left = next[0] < next[2];
    EXPECT_EQ(s.left.x, p_left ? next[0] : next[2]);
    EXPECT_EQ(s.left.y, p_left ? next[1] : next[3]);
    EXPECT_EQ(s.right.x, p_left ? next[2] : next[0]);
    EXPECT_EQ(s.right.y, p_left ? next[3] : next[1]);
}

TEST(Sweep, KeyRAfterReseedingRepeatsTheSetAndStartsItAfresh) {
    demo::srand(2005);
    Sweep first(10);
    std::ostringstream first_out;
    sweepcross::generate_segments(first, first_out);
    const std::string narration = first_out.str();
    EXPECT_EQ(narration.rfind("Create randomly 10 line segments.\n"
                              "Sort the x-coordinates of segment endpoints.\n"
                              "Insert segment number ",
                              0),
              0u);
    EXPECT_NE(narration.find("Above:-1 Below;-1\n"), std::string::npos);

    // Sweep a while (until found or finished), then reseed as the program does and press 'r'.
    std::ostringstream ignored;
    for (int k = 0; k < 25; ++k) sweepcross::press_key(first, ' ', ignored);
    EXPECT_TRUE(first.detected || sweepcross::finished(first));
    const auto segments = first.segments;

    demo::srand(2005);
    std::ostringstream again;
    sweepcross::press_key(first, 'r', again);
    EXPECT_EQ(again.str(), narration);
    EXPECT_FALSE(first.detected);
    EXPECT_EQ(first.step_count, 0);
    EXPECT_EQ(first.current_event, 0u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(first.segments[i].left.x, segments[i].left.x);
        EXPECT_EQ(first.segments[i].right.y, segments[i].right.y);
    }
}

}  // namespace
