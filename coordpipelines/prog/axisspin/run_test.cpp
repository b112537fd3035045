#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "axis_rotation.hpp"
#include "picture_facts.hpp"
#include "program_run.hpp"
#include "sphere_scene.hpp"
#include "window_session.hpp"

namespace {

using demo::Point3;
using lumenfold_test::Picture;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;
using sphere_scene::colour_near;
using sphere_scene::window_size;

constexpr const char* title = "Quaternion (for rotations)";
using namespace lumenfold_test::colours;

// The sphere, the coordinate axes, the caption, P blue where the view puts it, the trail
// magenta through the points a quarter and half a turn on, the axis green 1.5 units out, and Q
// red somewhere on the circle.
bool shows_scene(const Picture& picture) {
    const Point3 p = axisspin::start_point();
    const Point3 axis = axisspin::spin_axis();
    if (!sphere_scene::shows_sphere_at_centre(picture)) return false;
    if (!sphere_scene::shows_axes(picture) || !sphere_scene::shows_caption_at(picture, 50, 30)) {
        return false;
    }
    if (!colour_near(picture, p, blue, 2)) return false;
    for (const int i : {250, 500}) {
        if (!colour_near(picture, axisspin::trail_point(p, axis, i), magenta, 2)) return false;
    }
    if (!colour_near(picture, {1.5 * axis.x, 1.5 * axis.y, 1.5 * axis.z}, green, 2)) return false;
    for (int i = 0; i < axisspin::trail_points; ++i) {
        if (colour_near(picture, axisspin::trail_point(p, axis, i), red, 1)) return true;
    }
    return false;
}

TEST(Axisspin, ShowsPTurningAboutTheAxisAndEndsOnLowerCaseQ) {
    ASSERT_GT(axisspin::start_point().z, 0.5) << "P lies on the front half of the sphere";

    WindowSession session(lumenfold_test::program_path("axisspin"),
                          lumenfold_test::make_scratch_folder("axisspin_keys"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    EXPECT_EQ(session.geometry().width, window_size);
    EXPECT_EQ(session.geometry().height, window_size);
    EXPECT_EQ(session.out(), lumenfold_test::banner);
    EXPECT_TRUE(session.wait_for_picture(shows_scene));

    // Upper-case 'Q' only adds a degree, which the turning hides: the frames that follow it
    // show that it was handled and the program runs on.
    session.press_char('Q');
    EXPECT_TRUE(lumenfold_test::shows_new_frames(session));
    EXPECT_EQ(session.wait_for_exit(std::chrono::milliseconds{0}), std::nullopt);
    EXPECT_TRUE(session.wait_for_picture(shows_scene));

    session.press_key("q");
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(session.out(), lumenfold_test::banner);
    EXPECT_EQ(session.err(), "");
}

}  // namespace
