#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "demo/random.hpp"
#include "picture_facts.hpp"
#include "program_run.hpp"
#include "sweep_line.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::Picture;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;

constexpr const char* title =
    "Line segment intersection detection algorithm (Sweep line algorithm).";
constexpr lumenfold_test::UnitSquareWindow window{900};
const std::string opening =
    lumenfold_test::banner + "Press 'r' key to draw another line segment set.\n";
using namespace lumenfold_test::colours;

// What seed 2005 gives, worked out once: the first set's narration, and its sweep from the
// first key on until the pair it finds at the fifth.
const std::string first_set =
    "Create randomly 10 line segments.\nSort the x-coordinates of segment endpoints.\n"
    "Insert segment number 9\nAbove:-1 Below;-1\n";
const std::string sweep_to_pair =
    "Number of segments crossing the Y sweep line:1\nRemove segment number 9\nAbove:-1 Below;-1\n"
    "Number of segments crossing the Y sweep line:0\nInsert segment number 6\nAbove:-1 Below;-1\n"
    "Number of segments crossing the Y sweep line:1\nRemove segment number 6\nAbove:-1 Below;-1\n"
    "Number of segments crossing the Y sweep line:0\nInsert segment number 2\nAbove:-1 Below;-1\n"
    "Number of segments crossing the Y sweep line:1\nInsert segment number 0\nAbove:2 Below;-1\n"
    "segments 0 and 2 intersect.\n";

// The program's sweep replayed with its own module from its seed: the narration of each step
// (the first set, then one entry per key) and the order line the redraw after it prints.
struct Replay {
    Replay() : sweep(10) {
        demo::srand(2005);
        std::ostringstream out;
        sweepcross::generate_segments(sweep, out);
        narration.push_back(out.str());
        order.push_back(order_line());
        demo::srand(2005);  // the program seeds again once its window exists
    }
    void press(unsigned char key) {
        std::ostringstream out;
        sweepcross::press_key(sweep, key, out);
        narration.push_back(out.str());
        order.push_back(order_line());
    }
    std::string order_line() const {
        std::ostringstream out;
        sweepcross::write_sweep_order(sweep, out);
        return out.str();
    }
    sweepcross::Sweep sweep;
    std::vector<std::string> narration;
    std::vector<std::string> order;
};

// Standard output without the order lines, which every redraw (exposures too) prints again.
std::string without_order_lines(const std::string& text) {
    std::istringstream in(text);
    std::string result;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Order on the sweep line:", 0) != 0) result += line + "\n";
    }
    return result;
}

// The first event's segment starts at the event point and runs to the right: the 15-pixel black
// mark of its crossing with the sweep line shows left of that point, and the red sweep line
// runs through the whole height of the window at the event's x.
bool shows_first_event(const Picture& picture, const sweepcross::SweepEndpoint& event) {
    const int cx = window.column(event.x);
    const int cy = window.row(event.y);
    if (picture.at(cx - 4, cy - 4) != black || picture.at(cx - 4, cy + 4) != black) return false;
    int red_rows = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
            if (x >= 0 && x < picture.width && picture.at(x, y) == red) {
                ++red_rows;
                break;
            }
        }
    }
    return red_rows > window.size - 50;
}

// The segments that nothing is drawn over on purpose (not the current one, its neighbours or
// the pair) are blue with green endpoints. A quarter of the way from the left end lies clear of
// the segment's own label; either end may be crossed by another drawing, so one of them is
// enough.
bool shows_plain_segments(const Picture& picture, const sweepcross::Sweep& sweep) {
    for (int i = 0; i < sweep.segment_count(); ++i) {
        if (i == sweep.current_index || i == sweep.above_index || i == sweep.below_index ||
            (sweep.detected && (i == sweep.pair_first || i == sweep.pair_second))) {
            continue;
        }
        const auto& s = sweep.segments[i];
        if (!window.colour_near(picture, s.left.x + 0.25 * (s.right.x - s.left.x),
                                s.left.y + 0.25 * (s.right.y - s.left.y), blue)) {
            return false;
        }
        if (!window.colour_near(picture, s.left.x, s.left.y, green) &&
            !window.colour_near(picture, s.right.x, s.right.y, green)) {
            return false;
        }
    }
    return true;
}

// The red caption drawn at (0.1, 0.9) after a pair is found: red in most columns of the rows
// from its base line (picture row 89) up to the tops of its capitals, starting at column 90.
bool shows_detected_caption(const Picture& picture) {
    int first = -1;
    int columns = 0;
    for (int x = 0; x < picture.width; ++x) {
        for (int y = window.row(0.9) - 18; y <= window.row(0.9); ++y) {
            if (picture.at(x, y) == red) {
                if (first == -1) first = x;
                ++columns;
                break;
            }
        }
    }
    return first >= window.column(0.1) && first <= window.column(0.1) + 4 && columns > 400;
}

TEST(Sweepcross, NarratesTheFirstSetBeforeItsWindowShows) {
    const Replay replay;
    ASSERT_EQ(replay.sweep.events[0].kind, sweepcross::left_kind);
    ASSERT_GE(window.column(replay.sweep.events[0].x), 4);  // room for the mark's left half

    WindowSession session(lumenfold_test::program_path("sweepcross"),
                          lumenfold_test::make_scratch_folder("sweepcross_start"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    EXPECT_EQ(session.geometry(), (lumenfold_test::WindowGeometry{50, 50, 900, 900}));

    // The set, its sort and its first event, then the order line of the first redraw.
    ASSERT_TRUE(session.wait_for_output(opening + replay.narration[0] + replay.order[0]))
        << session.out();
    EXPECT_EQ(session.out().substr(0, opening.size()), opening);
    EXPECT_EQ(replay.order[0],
              "Order on the sweep line:" + std::to_string(replay.sweep.events[0].index) + " \n");
    EXPECT_EQ(replay.order[0], "Order on the sweep line:9 \n");
    EXPECT_EQ(without_order_lines(session.out()), opening + first_set);
    EXPECT_TRUE(session.wait_for_picture([&](const Picture& picture) {
        return shows_first_event(picture, replay.sweep.events[0]) &&
               shows_plain_segments(picture, replay.sweep);
    }));
    EXPECT_EQ(session.err(), "");
}

TEST(Sweepcross, KeyRRepeatsTheFirstSetAndOtherKeysSweepUntilAPairIsFound) {
    Replay replay;
    WindowSession session(lumenfold_test::program_path("sweepcross"),
                          lumenfold_test::make_scratch_folder("sweepcross_keys"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    std::string expected = opening + replay.narration[0];
    ASSERT_TRUE(session.wait_for_output(expected + replay.order[0]));

    // Each key's narration is followed at once by the redraw the key handler makes itself.
    auto press = [&](char key) {
        session.press_char(key);
        replay.press(static_cast<unsigned char>(key));
        expected += replay.narration.back();
        ASSERT_TRUE(session.wait_for_output(replay.narration.back() + replay.order.back()))
            << "key " << key << ":\n"
            << session.out();
    };
    press('r');
    EXPECT_EQ(replay.narration[1], replay.narration[0]);
    for (int k = 0; k < 20 && !replay.sweep.detected; ++k) press(k % 2 == 0 ? ' ' : 'x');
    ASSERT_TRUE(replay.sweep.detected) << "seed 2005 gives a crossing pair in its first set";
    EXPECT_EQ(without_order_lines(session.out()), expected);
    EXPECT_EQ(expected, opening + first_set + first_set + sweep_to_pair);

    // Found: the pair is drawn thick red (over everything, labels included) under the red
    // caption, and a further key leaves the sweep where it is. Nothing else red reaches the
    // caption's rows but the sweep line.
    const auto& first = replay.sweep.segments[replay.sweep.pair_first];
    const auto& second = replay.sweep.segments[replay.sweep.pair_second];
    ASSERT_LT(std::max({first.left.y, first.right.y, second.left.y, second.right.y}), 0.85);
    ASSERT_LT(sweepcross::current_event_point(replay.sweep).y, 0.85);
    EXPECT_TRUE(session.wait_for_picture([&](const Picture& picture) {
        return window.colour_near(picture, (first.left.x + first.right.x) / 2,
                                  (first.left.y + first.right.y) / 2, red) &&
               window.colour_near(picture, (second.left.x + second.right.x) / 2,
                                  (second.left.y + second.right.y) / 2, red) &&
               shows_detected_caption(picture) && shows_plain_segments(picture, replay.sweep);
    }));
    press(' ');
    EXPECT_EQ(replay.narration.back(), "");
    EXPECT_EQ(without_order_lines(session.out()), expected);
    EXPECT_EQ(session.err(), "");
}

TEST(Sweepcross, ClosingTheWindowEndsIt) {
    WindowSession session(lumenfold_test::program_path("sweepcross"),
                          lumenfold_test::make_scratch_folder("sweepcross_close"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    session.close_window();
    EXPECT_EQ(session.wait_for_exit(), 0) << session.err();
    EXPECT_EQ(session.err(), "");
}

}  // namespace
