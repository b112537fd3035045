#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "demo/random.hpp"
#include "picture_facts.hpp"
#include "program_run.hpp"
#include "slerp_arc.hpp"
#include "sphere_scene.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::has_colour;
using lumenfold_test::Picture;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;
using sphere_scene::window_size;

constexpr const char* title = "Quaternion glidearc";
using namespace lumenfold_test::colours;

// A point on the front half of the sphere is drawn where the view puts it; one behind it, or
// too close to its rim to be sure, is not looked for.
bool shows_front_point(const Picture& picture, const demo::Point3& p, Rgb c) {
    return p.z < 0.05 || sphere_scene::colour_near(picture, p, c, 3);
}

bool shows_pair(const Picture& picture, const glidearc::PointPair& pair) {
    return sphere_scene::shows_sphere_at_centre(picture) &&
           shows_front_point(picture, pair.p, blue) && shows_front_point(picture, pair.q, magenta);
}

TEST(Glidearc, OpensOnTheFirstPairOfItsSeedAndEndsOnLowerCaseQ) {
    demo::srand(1234);
    const glidearc::PointPair first = glidearc::choose_pair();
    const glidearc::PointPair second = glidearc::choose_pair();
    ASSERT_GT(first.p.z, 0.05) << "seed 1234 starts with P on the front half";

    WindowSession session(lumenfold_test::program_path("glidearc"),
                          lumenfold_test::make_scratch_folder("glidearc_keys"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    EXPECT_EQ(session.geometry().width, window_size);
    EXPECT_EQ(session.geometry().height, window_size);
    EXPECT_EQ(session.out(), lumenfold_test::banner);
    EXPECT_TRUE(session.wait_for_picture([&](const Picture& p) {
        return shows_pair(p, first) && has_colour(p, green) && has_colour(p, red) &&
               sphere_scene::shows_axes(p) && sphere_scene::shows_caption_at(p, 50, 30) &&
               sphere_scene::shows_caption_at(p, 50, 770);
    })) << "the sphere, P and Q of the first pair, the green arc, the red point, the axes and "
           "both captions";

    // Upper-case 'Q' is an ordinary key: the next pair of the sequence.
    session.press_char('Q');
    // Once it shows, 'Q' has been handled and the program runs on.
    EXPECT_TRUE(session.wait_for_picture([&](const Picture& p) { return shows_pair(p, second); }));
    EXPECT_EQ(session.wait_for_exit(std::chrono::milliseconds{0}), std::nullopt);

    session.press_key("q");
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(session.out(), lumenfold_test::banner);
    EXPECT_EQ(session.err(), "");
}

}  // namespace
