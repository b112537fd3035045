#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "demo/random.hpp"
#include "demo/segment.hpp"
#include "picture_facts.hpp"
#include "program_run.hpp"
#include "projective_meet.hpp"
#include "window_session.hpp"

namespace {

using crossmeet::MeetScene;
using lumenfold_test::ColumnSpan;
using lumenfold_test::Picture;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;

constexpr const char* title = "Line intersection (using projective geometry - cross-product)";
constexpr lumenfold_test::UnitSquareWindow window{800};
const std::string opening =
    lumenfold_test::banner + "Line segment intersection using projective geometry.\n";
using namespace lumenfold_test::colours;

// What the program prints for its first three pairs from seed 2005, worked out once.
const std::string first_pair_lines =
    "P=[0.200995,0.906339,1]\nQ=[0.716514,0.454268,1]\nR=[0.395795,0.627766,1]\n"
    "S=[0.699149,0.871944,1]\nIntersection point of lines:0.45986 0.679334\n"
    "Line segments intersect.\n";
const std::string second_pair_lines =
    "P=[0.128574,0.55269,1]\nQ=[0.625904,0.747826,1]\nR=[0.515122,0.364544,1]\n"
    "S=[0.66274,0.440962,1]\nIntersection point of lines:3.22691 1.76837\n"
    "Line segments do not intersect.\n";
const std::string third_pair_lines =
    "P=[0.109043,0.869503,1]\nQ=[0.205481,0.200049,1]\nR=[0.129154,0.216895,1]\n"
    "S=[0.384259,0.998016,1]\nIntersection point of lines:0.180435 0.373914\n"
    "Line segments intersect.\n";

struct Shown {
    MeetScene scene;
    std::string lines;  // the six lines its key printed
};

// The pairs the program shows, made with its own module from its seed: the first by the call
// of the key handler at start-up, then one per key.
std::vector<Shown> pairs_from_seed(int keys) {
    demo::srand(2005);
    std::vector<Shown> shown(keys + 1);
    for (Shown& s : shown) {
        std::ostringstream out;
        crossmeet::draw_segments(s.scene, out);
        s.lines = out.str();
    }
    return shown;
}

bool inside(double x, double y) {
    return x > 0.01 && x < 0.99 && y > 0.01 && y < 0.99;
}

// A point of size 5 covers the five columns and rows around the pixel its vertex falls in.
bool big_point_at(const Picture& picture, double x, double y, Rgb c) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            if (picture.at(window.column(x) + dx, window.row(y) + dy) != c) return false;
        }
    }
    return true;
}

// A point a quarter of the way along a segment from one end, from the end that keeps it
// further from the red meeting point drawn over it.
demo::Point2 along(const demo::HomPoint2& a, const demo::HomPoint2& b,
                   const demo::HomPoint2& meet) {
    const demo::Point2 near_a{a.x + 0.25 * (b.x - a.x), a.y + 0.25 * (b.y - a.y)};
    const demo::Point2 near_b{a.x + 0.75 * (b.x - a.x), a.y + 0.75 * (b.y - a.y)};
    const auto distance = [&](demo::Point2 p) {
        return std::abs(p.x - meet.x) + std::abs(p.y - meet.y);
    };
    return distance(near_a) > distance(near_b) ? near_a : near_b;
}

// The segments black, the full line through PQ green just before P, and the meeting point red
// where it lies in the window (no red anywhere when it lies outside).
bool shows_pair(const Picture& picture, const MeetScene& s) {
    const demo::Point2 on_pq = along(s.p, s.q, s.meet);
    const demo::Point2 on_rs = along(s.r, s.s, s.meet);
    if (!window.colour_near(picture, on_pq.x, on_pq.y, black)) return false;
    if (!window.colour_near(picture, on_rs.x, on_rs.y, black)) return false;
    const double gx = s.p.x - 0.05 * s.dir_pq.x;
    const double gy = s.p.y - 0.05 * s.dir_pq.y;
    if (inside(gx, gy) && !window.colour_near(picture, gx, gy, green)) return false;
    if (inside(s.meet.x, s.meet.y)) return big_point_at(picture, s.meet.x, s.meet.y, red);
    return !lumenfold_test::has_colour(picture, red);
}

// The first and last black columns in the picture rows around a caption's base line: rows 20
// to 59 for the one at pixel (50, 750), rows 740 to 779 for the one at (50, 30).
ColumnSpan black_columns(const Picture& picture, int top_row) {
    return lumenfold_test::colour_columns(picture, top_row, 40, black);
}
constexpr int top_caption_rows = 20;
constexpr int bottom_caption_rows = 740;

// No segment reaches the rows of the top caption (y above 0.925) or of the bottom one.
bool clear_of_caption(const MeetScene& s) {
    return std::max({s.p.y, s.q.y, s.r.y, s.s.y}) < 0.92;
}
bool clear_of_bottom_caption(const MeetScene& s) {
    return std::min({s.p.y, s.q.y, s.r.y, s.s.y}) > 0.1;
}

TEST(Crossmeet, WritesAndDrawsTheFirstPairAtStart) {
    const auto shown = pairs_from_seed(0);
    WindowSession session(lumenfold_test::program_path("crossmeet"),
                          lumenfold_test::make_scratch_folder("crossmeet_start"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    EXPECT_EQ(session.geometry(), (lumenfold_test::WindowGeometry{50, 50, 800, 800}));
    ASSERT_TRUE(session.wait_for_output(opening + shown[0].lines)) << session.out();
    const auto shot = session.wait_for_picture(
        [&](const Picture& picture) { return shows_pair(picture, shown[0].scene); });
    ASSERT_TRUE(shot);
    // "Press any key for another point sequence sample." starts at x = 50 and runs some 480
    // pixels (48 characters of the 24-point font).
    ASSERT_TRUE(clear_of_bottom_caption(shown[0].scene));
    const ColumnSpan hint = black_columns(*shot, bottom_caption_rows);
    EXPECT_GE(hint.first, 50);
    EXPECT_LE(hint.first, 54);
    EXPECT_GT(hint.last, 450);
    EXPECT_EQ(session.out(), opening + first_pair_lines);
    EXPECT_EQ(shown[0].lines, first_pair_lines);
    EXPECT_EQ(session.err(), "");
}

TEST(Crossmeet, EachKeyWritesSixLinesAndDrawsTheNewPair) {
    // From seed 2005 the first pair crosses, the second does not and meets outside the window.
    const auto shown = pairs_from_seed(2);
    ASSERT_TRUE(shown[0].scene.segments_cross);
    ASSERT_FALSE(shown[1].scene.segments_cross);
    ASSERT_FALSE(inside(shown[1].scene.meet.x, shown[1].scene.meet.y));
    ASSERT_TRUE(clear_of_caption(shown[0].scene) && clear_of_caption(shown[1].scene));

    WindowSession session(lumenfold_test::program_path("crossmeet"),
                          lumenfold_test::make_scratch_folder("crossmeet_keys"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    std::string expected = opening + shown[0].lines;
    ASSERT_TRUE(session.wait_for_output(expected));
    const auto before = session.wait_for_picture(
        [&](const Picture& picture) { return shows_pair(picture, shown[0].scene); });
    ASSERT_TRUE(before);

    session.press_char('q');  // not a quit key here
    expected += shown[1].lines;
    ASSERT_TRUE(session.wait_for_output(expected)) << session.out();
    const auto after = session.wait_for_picture(
        [&](const Picture& picture) { return shows_pair(picture, shown[1].scene); });
    ASSERT_TRUE(after);
    // Both verdicts start at x = 50; "Line segments do not intersect" reaches further right
    // than "Line segments intersect" by the words "do not " (some 65 pixels).
    const ColumnSpan crossing = black_columns(*before, top_caption_rows);
    const ColumnSpan missing = black_columns(*after, top_caption_rows);
    EXPECT_GE(crossing.first, 50);
    EXPECT_LE(crossing.first, 54);
    EXPECT_EQ(missing.first, crossing.first);
    EXPECT_GT(missing.last, crossing.last + 40);

    session.press_key("space");
    expected += shown[2].lines;
    ASSERT_TRUE(session.wait_for_output(expected)) << session.out();
    EXPECT_EQ(session.out(), expected);
    EXPECT_EQ(session.out(), opening + first_pair_lines + second_pair_lines + third_pair_lines);
    EXPECT_EQ(session.err(), "");
    EXPECT_EQ(session.kill_program(), 128 + SIGTERM);
}

}  // namespace
