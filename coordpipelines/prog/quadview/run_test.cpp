#include <gtest/gtest.h>

#include <algorithm>

#include "picture_facts.hpp"
#include "program_run.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::Picture;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;

constexpr const char* title = "Several viewports mapped on a single screen";
constexpr int window_size = 750;
constexpr int half = window_size / 2;
using namespace lumenfold_test::colours;
constexpr Rgb floor_grey = {242, 242, 242};

// One quarter of the picture, by its top-left corner in picture rows (top first).
struct Quarter {
    const char* name;
    int left, top;
};
const Quarter corner = {"corner perspective, bottom left", 0, half};
const Quarter front = {"front, bottom right", half, half};
const Quarter top = {"top, top left", 0, 0};
const Quarter side = {"side, top right", half, 0};

struct Census {
    long white = 0;
    long floor = 0;
    long teapot = 0;  // the teapot's dark grey, not the black of a window not yet drawn
    int teapot_left = half;
    int teapot_right = -1;
};

Census census(const Picture& picture, const Quarter& q) {
    Census c;
    for (int y = q.top; y < q.top + half; ++y) {
        for (int x = q.left; x < q.left + half; ++x) {
            const Rgb p = picture.at(x, y);
            if (p == white) {
                ++c.white;
            } else if (p == floor_grey) {
                ++c.floor;
            } else if (p.r == p.g && p.g == p.b && p.r > 32 && p.r < 128) {
                ++c.teapot;
                c.teapot_left = std::min(c.teapot_left, x - q.left);
                c.teapot_right = std::max(c.teapot_right, x - q.left);
            }
        }
    }
    return c;
}

TEST(Quadview, FourViewsOfTheTeapotInTheQuarters) {
    WindowSession session(lumenfold_test::program_path("quadview"),
                          lumenfold_test::make_scratch_folder("quadview_views"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    EXPECT_EQ(session.geometry().width, window_size);
    EXPECT_EQ(session.geometry().height, window_size);
    EXPECT_EQ(session.out(), lumenfold_test::banner);

    const auto picture = session.wait_for_picture(
        [](const Picture& p) { return census(p, top).floor > 0 && census(p, side).teapot > 1000; });
    ASSERT_TRUE(picture);
    const Census views[] = {census(*picture, corner), census(*picture, front),
                            census(*picture, top), census(*picture, side)};
    const long area = static_cast<long>(half) * half;
    for (const Census& c : views) EXPECT_GT(c.teapot, area / 100);

    // The floor square fills the top view; seen from the corner it is a quadrilateral with
    // white around it; the front and side views see it edge on, so not at all.
    EXPECT_GT(views[2].floor, area * 3 / 4);
    EXPECT_GT(views[0].floor, area / 10);
    EXPECT_GT(views[0].white, area / 4);
    EXPECT_EQ(views[1].floor, 0);
    EXPECT_EQ(views[3].floor, 0);
    EXPECT_GT(views[1].white, area / 2);
    EXPECT_GT(views[3].white, area / 2);

    // Spout and handle stretch the teapot across the front view; the side view looks along
    // them and sees the narrow body.
    const int front_width = views[1].teapot_right - views[1].teapot_left;
    const int side_width = views[3].teapot_right - views[3].teapot_left;
    EXPECT_GT(front_width, side_width * 5 / 4);

    // The spout points along +x and reaches about 0.2 units (19 pixels) further from the middle
    // than the handle. The front view has +x to the right; the top view, looking down with +z
    // up the screen, has +x to the left, so there the spout is on the left.
    const auto spout_lead = [](const Census& c) {
        return (c.teapot_right - half / 2) - (half / 2 - c.teapot_left);
    };
    EXPECT_GT(spout_lead(views[1]), 8) << "front view: spout on the right";
    EXPECT_LT(spout_lead(views[2]), -8) << "top view: spout on the left";

    // Closing the window is the only way to end it.
    session.close_window();
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(session.err(), "");
}

}  // namespace
