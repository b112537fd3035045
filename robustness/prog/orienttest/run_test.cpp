#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <string>
#include <vector>

#include "demo/random.hpp"
#include "picture_facts.hpp"
#include "program_run.hpp"
#include "segment_pair.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::Picture;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;
using orienttest::SegmentPair;

constexpr const char* title = "Line segment detection";
constexpr lumenfold_test::UnitSquareWindow window{800};
const std::string opening = lumenfold_test::banner +
                            "Basic primitive for checking whether two segments intersect or not.\n";
using namespace lumenfold_test::colours;

// What the program shows, worked out with its own module from its seed: start-up draws one
// pair and prints nothing about it; each key then draws a pair and prints its two lines.
struct Shown {
    SegmentPair pair;
    std::string segment_lines;  // what the key printed
    std::string point_line;     // what each redraw prints: the crossing, or nothing
};

std::vector<Shown> pairs_from_seed(int keys) {
    demo::srand(2005);
    std::vector<Shown> shown;
    for (int k = 0; k <= keys; ++k) {
        std::ostringstream lines;
        const SegmentPair pair = k == 0 ? orienttest::first_pair() : orienttest::next_pair(lines);
        std::ostringstream point;
        if (const auto p = orienttest::crossing(pair)) orienttest::write_point(point, *p);
        shown.push_back({pair, lines.str(), point.str()});
    }
    return shown;
}

// Whether a pixel within one of the unit-square point p has colour c.
bool colour_near(const Picture& picture, demo::Point2 p, Rgb c) {
    return window.colour_near(picture, p.x, p.y, c);
}

// The text with each line that repeats the line before it dropped: every redraw of a crossing
// pair prints its point again, and the window system may ask for more redraws than the keys do.
std::string without_repeated_lines(const std::string& text) {
    std::istringstream in(text);
    std::string kept;
    std::string previous;
    for (std::string line; std::getline(in, line); previous = line) {
        if (line != previous || line.empty()) kept += line + "\n";
    }
    return kept;
}

demo::Point2 middle(const demo::Segment2& s) {
    return {(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2};
}

// Both segments drawn in the predicate's colour (checked at their middles), the other colour
// nowhere, and the crossing point drawn where there is one.
bool shows_pair(const Picture& picture, const SegmentPair& pair) {
    const auto point = orienttest::crossing(pair);
    const Rgb colour = point ? red : green;
    if (!colour_near(picture, middle(pair.first), colour)) return false;
    if (!colour_near(picture, middle(pair.second), colour)) return false;
    if (point && !colour_near(picture, *point, red)) return false;
    return !lumenfold_test::has_colour(picture, point ? green : red);
}

TEST(Orienttest, OpensItsWindowOnTheFirstPair) {
    const auto shown = pairs_from_seed(0);
    ASSERT_FALSE(shown[0].point_line.empty()) << "seed 2005 starts on a crossing pair";
    WindowSession session(lumenfold_test::program_path("orienttest"),
                          lumenfold_test::make_scratch_folder("orienttest_start"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    EXPECT_EQ(session.geometry(), (lumenfold_test::WindowGeometry{50, 50, 800, 800}));

    // The banner and caption come before the first drawing, which prints the crossing.
    ASSERT_TRUE(session.wait_for_output(opening + shown[0].point_line)) << session.out();
    EXPECT_EQ(session.out().substr(0, opening.size()), opening);
    EXPECT_TRUE(session.wait_for_picture(
        [&](const Picture& picture) { return shows_pair(picture, shown[0].pair); }));
    EXPECT_EQ(session.err(), "");
}

TEST(Orienttest, EveryKeyDrawsAndPrintsANewPair) {
    // Three keys of different kinds, none of them a quit key: the pairs after seed 2005 come
    // out green, red, green.
    const auto shown = pairs_from_seed(3);
    ASSERT_TRUE(shown[1].point_line.empty());
    ASSERT_FALSE(shown[2].point_line.empty());
    ASSERT_TRUE(shown[3].point_line.empty());

    WindowSession session(lumenfold_test::program_path("orienttest"),
                          lumenfold_test::make_scratch_folder("orienttest_keys"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    std::string expected_out = opening + shown[0].point_line;
    ASSERT_TRUE(session.wait_for_output(expected_out));

    const std::vector<std::function<void()>> keys = {
        [&] { session.press_key("space"); },
        [&] { session.press_char('<'); },  // a shifted key
        [&] { session.press_key("q"); },
    };
    for (std::size_t k = 1; k <= keys.size(); ++k) {
        keys[k - 1]();
        expected_out += shown[k].segment_lines + shown[k].point_line;
        ASSERT_TRUE(session.wait_for_output(shown[k].segment_lines + shown[k].point_line))
            << "key " << k << ":\n"
            << session.out();
        EXPECT_TRUE(session.wait_for_picture([&](const Picture& picture) {
            return shows_pair(picture, shown[k].pair);
        })) << "key "
            << k;
    }
    EXPECT_EQ(without_repeated_lines(session.out()), expected_out);
    // The first key's pair from seed 2005, worked out once.
    EXPECT_EQ(shown[1].segment_lines,
              "Segment [(0.128574.0.55269),(0.625904.0.747826)]\n"
              "Segment [(0.515122.0.364544),(0.66274.0.440962)]\n");
    EXPECT_EQ(session.err(), "");
    // Still running after 'q': it ends only by its window or its process id.
    EXPECT_EQ(session.kill_program(), 128 + SIGTERM);
}

TEST(Orienttest, ClosingTheWindowEndsIt) {
    WindowSession session(lumenfold_test::program_path("orienttest"),
                          lumenfold_test::make_scratch_folder("orienttest_close"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    session.close_window();
    EXPECT_EQ(session.wait_for_exit(), 0) << session.err();
    EXPECT_EQ(session.err(), "");
}

}  // namespace
