#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "osculating_circle.hpp"
#include "picture_facts.hpp"
#include "program_run.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::Picture;
using lumenfold_test::program_path;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;

const std::string title = "Osculating Circle (Curvature) Demo.";
const std::string start_out = banner + "Osculating circle.\n59\n";
constexpr lumenfold_test::UnitSquareWindow window{800};
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};

// Whether a pixel of `colour` lies within two pixels of the unit-square point (x, y), which
// lies in the window.
bool colour_near(const Picture& picture, double x, double y, Rgb colour) {
    return window.colour_near(picture, x, y, colour, 2);
}

// The captions' dark red (colour 0.5, 0, 0).
bool caption_red(int, int, Rgb colour) {
    return colour.r >= 127 && colour.r <= 128 && colour.g == 0 && colour.b == 0;
}

// What the window shows: the point on the curve and the circle through it and its neighbours.
struct Shown {
    double point_x, point_y;
    demo::Point2 centre;
    double radius;
};

// The scenes of the tests, worked out once: at the start (x = 0.51), after fifteen steps right
// (0.66, near the tightest bend) and after one step back (0.65).
constexpr Shown at_start = {0.51, 0.500005, {0.503333322, 3.83335917}, 3.33336083};
constexpr Shown after_fifteen_right = {0.66, 0.52048, {0.568099353, 0.759733385}, 0.25629653};
constexpr Shown one_step_back = {0.65, 0.516875, {0.56634592, 0.764597278}, 0.261465738};

// The scene the program holds after these key presses, computed by its own module: the
// program starts at 0.5 and handles ';' once before its window shows.
kisscurve::Scene scene_after(const std::string& keys) {
    kisscurve::Scene scene;
    std::ostringstream ignored;
    for (char key : ";" + keys) {
        kisscurve::press_key(scene, static_cast<unsigned char>(key), ignored);
    }
    return scene;
}

// The module's scene is the one worked out.
void expect_scene(const kisscurve::Scene& scene, const Shown& shown) {
    EXPECT_NEAR(scene.point_x, shown.point_x, 1e-9);
    EXPECT_NEAR(scene.point_y, shown.point_y, 1e-6);
    EXPECT_NEAR(scene.centre.x, shown.centre.x, 1e-6);
    EXPECT_NEAR(scene.centre.y, shown.centre.y, 1e-6);
    EXPECT_NEAR(scene.radius, shown.radius, 1e-6);
}

// The red point, the green centre (when inside the window) and the blue circle through the
// point, checked at every 2 degrees of the circle that falls clear of the captions and the point.
void expect_scene_drawn(const Picture& picture, const Shown& scene) {
    EXPECT_TRUE(colour_near(picture, scene.point_x, scene.point_y, red));
    const bool centre_inside =
        scene.centre.x > 0 && scene.centre.x < 1 && scene.centre.y > 0 && scene.centre.y < 1;
    if (centre_inside) {
        EXPECT_TRUE(colour_near(picture, scene.centre.x, scene.centre.y, green));
    }
    int checked = 0;
    for (int degrees = 0; degrees < 360; degrees += 2) {
        const double theta = degrees * std::numbers::pi / 180;
        const double x = scene.centre.x + scene.radius * std::cos(theta);
        const double y = scene.centre.y + scene.radius * std::sin(theta);
        if (x < 0.02 || x > 0.98 || y < 0.06 || y > 0.94) continue;
        if (std::hypot(x - scene.point_x, y - scene.point_y) < 0.02) continue;
        EXPECT_TRUE(colour_near(picture, x, y, blue)) << "circle at " << degrees << " degrees";
        ++checked;
    }
    EXPECT_GT(checked, 3);
}

TEST(Kisscurve, OpensItsWindowOneStepRightOfTheInflection) {
    WindowSession session(program_path("kisscurve"),
                          lumenfold_test::make_scratch_folder("kisscurve_start"));
    ASSERT_TRUE(session.wait_for_window(title));
    EXPECT_EQ(session.geometry(), (lumenfold_test::WindowGeometry{50, 50, 800, 800}));
    // The window shows as soon as it is created; the caption and the first key's code follow
    // it before the event loop starts, and nothing else does.
    ASSERT_TRUE(session.wait_for_output(start_out));
    EXPECT_EQ(session.out(), start_out);
    EXPECT_EQ(session.err(), "");

    // At x = 0.51 the circle has radius 3.333: only its lowest arc, through the point, is seen.
    expect_scene(scene_after(""), at_start);
    const Shown& scene = at_start;
    const auto picture = session.wait_for_picture(
        [&](const Picture& p) { return colour_near(p, scene.point_x, scene.point_y, red); });
    ASSERT_TRUE(picture);
    expect_scene_drawn(*picture, scene);
    // The captions start at x = 50, above the foot and below the top of the window.
    const lumenfold_test::CaptionPixels captions =
        lumenfold_test::caption_pixels(*picture, 10, 770, caption_red);
    EXPECT_TRUE(lumenfold_test::captions_start_at(captions, 50))
        << "lower caption from x " << captions.lower_left << ", upper from x "
        << captions.upper_left << ", " << captions.stray << " caption pixels elsewhere";
    // The curve's dots, for instance at x = 0.25 (y = 5 × (−0.25)³ + 0.5 ≈ 0.422).
    EXPECT_TRUE(colour_near(*picture, 0.25, 0.421875, Rgb{0, 0, 0}));

    // Closing the window ends the program normally.
    session.close_window();
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(Kisscurve, ArrowsAndKeysEchoTheirCodesAndMoveThePoint) {
    WindowSession session(program_path("kisscurve"),
                          lumenfold_test::make_scratch_folder("kisscurve_keys"));
    ASSERT_TRUE(session.wait_for_window(title));

    // Fifteen steps right bring the point to x = 0.66, near the tightest bend (radius ≈ 0.256),
    // so the whole circle with its centre is in the window.
    std::string expected = start_out;
    for (int k = 0; k < 15; ++k) {
        session.press_key("Right");
        expected += "59\n";
    }
    ASSERT_TRUE(session.wait_for_output(expected));
    EXPECT_EQ(session.out(), expected);
    expect_scene(scene_after(std::string(15, ';')), after_fifteen_right);
    const Shown& scene = after_fifteen_right;
    const auto picture = session.wait_for_picture([&](const Picture& p) {
        return colour_near(p, scene.point_x, scene.point_y, red) &&
               colour_near(p, scene.centre.x, scene.centre.y, green);
    });
    ASSERT_TRUE(picture);
    expect_scene_drawn(*picture, scene);

    // Left and Down send '-', Up sends ';'; a letter is echoed and moves nothing, '+' moves right.
    session.press_key("Left");
    session.press_key("Left");
    session.press_key("Up");
    session.press_key("Down");
    session.press_char('a');
    session.press_char('+');
    expected += "45\n45\n59\n45\n97\n43\n";
    ASSERT_TRUE(session.wait_for_output(expected));
    EXPECT_EQ(session.out(), expected);
    expect_scene(scene_after(std::string(15, ';') + "--;-a+"), one_step_back);
    const Shown& moved = one_step_back;
    const auto moved_picture = session.wait_for_picture(
        [&](const Picture& p) { return colour_near(p, moved.point_x, moved.point_y, red); });
    ASSERT_TRUE(moved_picture);
    expect_scene_drawn(*moved_picture, moved);
}

}  // namespace
