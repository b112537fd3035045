#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "program_run.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::Picture;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;
using namespace std::chrono_literals;

constexpr const char* title = "Icosahedron subdivision for approximating the sphere";
constexpr int window_size = 1024;
constexpr Rgb black = {0, 0, 0};
constexpr Rgb face_grey = {128, 128, 128};
constexpr Rgb white = {255, 255, 255};

const std::string opening = lumenfold_test::banner +
                            "Recursive subdivision of the icosahedron for approximating the "
                            "sphere.\n' ' SPACE: toggle on/off animation.\n+/- increase/decrease "
                            "subdivision level.\n";

// With the animation stopped only keys change the picture: wait until it stops changing.
Picture settled(const WindowSession& session) {
    std::this_thread::sleep_for(300ms);
    Picture last = session.capture();
    for (int k = 0; k < 100; ++k) {
        std::this_thread::sleep_for(200ms);
        Picture now = session.capture();
        if (now.bytes == last.bytes) return now;
        last = std::move(now);
    }
    ADD_FAILURE() << "the picture never settled";
    return last;
}

void press(WindowSession& session, const std::string& key, int times) {
    for (int k = 0; k < times; ++k) session.press_key(key);
}

long count(const Picture& picture, Rgb c) {
    long n = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) n += picture.at(x, y) == c;
    }
    return n;
}

// Black runs along the rows that are narrower than the 3-pixel edges, as a share of all runs,
// over the square around the mesh.
double thin_edge_share(const Picture& picture) {
    constexpr int from = window_size / 2 - 450;
    constexpr int to = window_size / 2 + 450;
    long runs = 0;
    long thin = 0;
    for (int y = from; y < to; y += 3) {
        int run = 0;
        for (int x = from; x <= to; ++x) {
            if (x < to && picture.at(x, y) == black) {
                ++run;
                continue;
            }
            if (run > 0) {
                ++runs;
                thin += run < 3;
            }
            run = 0;
        }
    }
    return runs == 0 ? 1.0 : static_cast<double>(thin) / runs;
}

// The mesh is a unit sphere in a view of −1.25 … 1.25: about 410 pixels round the centre.
bool mesh_at_centre(const Picture& picture) {
    const int c = window_size / 2;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (!(picture.at(c + 450 * dx, c + 450 * dy) == white)) return false;
        const Rgb inside = picture.at(c + 300 * dx, c + 300 * dy);
        if (!(inside == face_grey || inside == black)) return false;
    }
    return true;
}

TEST(Icofacet, KeysStopTheTurnAndStepTheLevelWithThickEdges) {
    WindowSession session(lumenfold_test::program_path("icofacet"),
                          lumenfold_test::make_scratch_folder("icofacet_keys"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    EXPECT_EQ(session.geometry().width, window_size);
    EXPECT_EQ(session.geometry().height, window_size);
    EXPECT_EQ(session.out(), opening);

    // Stopped, and brought down to level 0 whatever the turn had reached; '-' at 0 stays.
    session.press_key("space");
    press(session, "minus", 6);
    const Picture level0 = settled(session);
    EXPECT_TRUE(mesh_at_centre(level0));
    session.press_key("minus");
    EXPECT_EQ(settled(session).bytes, level0.bytes);

    // Each level splits every triangle in four: more edges, and every edge its full width.
    session.press_key("plus");
    const Picture level1 = settled(session);
    session.press_key("plus");
    const Picture level2 = settled(session);
    EXPECT_LT(count(level0, black), count(level1, black));
    EXPECT_LT(count(level1, black), count(level2, black));
    for (const Picture* picture : {&level0, &level1, &level2}) {
        EXPECT_TRUE(mesh_at_centre(*picture));
        EXPECT_GT(count(*picture, face_grey), 100000);
        EXPECT_LT(thin_edge_share(*picture), 0.01);
    }

    // Back down to level 0: the mesh has not turned, so the very same picture.
    press(session, "minus", 2);
    EXPECT_EQ(settled(session).bytes, level0.bytes);

    // Upper-case 'Q' changes nothing; lower-case 'q' ends the program.
    session.press_char('Q');
    EXPECT_EQ(settled(session).bytes, level0.bytes);
    EXPECT_FALSE(session.wait_for_exit(300ms));
    session.press_key("q");
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(session.out(), opening);
    EXPECT_EQ(session.err(), "");
}

TEST(Icofacet, SpaceResumesTheTurn) {
    WindowSession session(lumenfold_test::program_path("icofacet"),
                          lumenfold_test::make_scratch_folder("icofacet_resume"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    session.press_key("space");
    const Picture stopped = settled(session);
    session.press_key("space");
    EXPECT_TRUE(session.wait_for_picture(
        [&](const Picture& picture) { return picture.bytes != stopped.bytes; }));
    EXPECT_EQ(session.kill_program(), 128 + SIGTERM);
}

}  // namespace
