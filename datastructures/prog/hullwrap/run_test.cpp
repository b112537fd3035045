#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "convex_hull.hpp"
#include "demo/random.hpp"
#include "picture_facts.hpp"
#include "program_run.hpp"
#include "window_session.hpp"

namespace {

using demo::Point2;
using lumenfold_test::Picture;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;

constexpr const char* title = "Convex Hull (Geometric Traits Class)| Push any key for another set";
constexpr lumenfold_test::UnitSquareWindow window{800};
const std::string opening =
    lumenfold_test::banner +
    "Convex hull with a geometric traits class and the standard containers.\n";
using namespace lumenfold_test::colours;

// The sets the program shows, made with its own module from its seed: the first at start-up,
// then one per key.
std::vector<hullwrap::HullScene> sets_from_seed(int keys, std::string& lines) {
    demo::srand(2005);
    std::vector<hullwrap::HullScene> sets(keys + 1);
    std::ostringstream out;
    for (auto& scene : sets) hullwrap::new_point_set(scene, out);
    lines = out.str();
    return sets;
}

bool colour_near(const Picture& picture, Point2 p, Rgb c) {
    return window.colour_near(picture, p.x, p.y, c);
}

// The hull's edges red at their middles, and a blue point well inside it with white around
// the hull: the picture of this set and no other.
bool shows_set(const Picture& picture, const hullwrap::HullScene& scene) {
    const auto& hull = scene.hull;
    for (std::size_t e = 0; e < hull.size(); ++e) {
        const Point2 a = hull[e];
        const Point2 b = hull[(e + 1) % hull.size()];
        if (!colour_near(picture, {(a.x + b.x) / 2, (a.y + b.y) / 2}, red)) return false;
    }
    // The point nearest the centre lies inside the hull, away from its edges.
    Point2 inner = scene.points[0];
    for (const Point2& p : scene.points) {
        if (std::abs(p.x - 0.5) + std::abs(p.y - 0.5) <
            std::abs(inner.x - 0.5) + std::abs(inner.y - 0.5)) {
            inner = p;
        }
    }
    return colour_near(picture, inner, blue) && picture.at(5, 5) == white &&
           picture.at(window.size - 5, window.size - 5) == white;
}

TEST(Hullwrap, CountsAndDrawsTheFirstSetAtStart) {
    std::string lines;
    const auto sets = sets_from_seed(0, lines);
    WindowSession session(lumenfold_test::program_path("hullwrap"),
                          lumenfold_test::make_scratch_folder("hullwrap_start"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    EXPECT_EQ(session.geometry(), (lumenfold_test::WindowGeometry{50, 50, 800, 800}));
    EXPECT_EQ(lines,
              "Number of extreme points on the hull:" + std::to_string(sets[0].hull.size()) + "\n");
    EXPECT_EQ(lines, "Number of extreme points on the hull:14\n");
    ASSERT_TRUE(session.wait_for_output(opening + lines)) << session.out();
    EXPECT_TRUE(session.wait_for_picture(
        [&](const Picture& picture) { return shows_set(picture, sets[0]); }));
    EXPECT_EQ(session.out(), opening + lines);
    EXPECT_EQ(session.err(), "");
}

TEST(Hullwrap, EveryKeyMakesANewSet) {
    std::string lines;
    const auto sets = sets_from_seed(3, lines);
    WindowSession session(lumenfold_test::program_path("hullwrap"),
                          lumenfold_test::make_scratch_folder("hullwrap_keys"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    session.press_key("space");
    session.press_char('q');  // not a quit key here
    // Keys are handled in order: once the set of the next key shows, 'q' has been handled too.
    session.press_char('x');
    ASSERT_TRUE(session.wait_for_output(opening + lines)) << session.out();
    EXPECT_TRUE(session.wait_for_picture(
        [&](const Picture& picture) { return shows_set(picture, sets[3]); }));
    EXPECT_EQ(session.out(), opening + lines);
    // The first three counts from seed 2005, worked out once.
    const std::string first_counts =
        "Number of extreme points on the hull:14\nNumber of extreme points on the hull:14\n"
        "Number of extreme points on the hull:12\n";
    EXPECT_EQ(lines.substr(0, first_counts.size()), first_counts);
    EXPECT_EQ(session.wait_for_exit(std::chrono::milliseconds{0}), std::nullopt);
}

}  // namespace
