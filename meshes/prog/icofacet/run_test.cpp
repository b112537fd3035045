#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "picture_facts.hpp"
#include "program_run.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::count_colour;
using lumenfold_test::Picture;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;
using namespace std::chrono_literals;

constexpr const char* title = "Icosahedron subdivision for approximating the sphere";
constexpr int window_size = 1024;
using namespace lumenfold_test::colours;
constexpr Rgb face_grey = {128, 128, 128};

const std::string opening = lumenfold_test::banner +
                            "Recursive subdivision of the icosahedron for approximating the "
                            "sphere.\n' ' SPACE: toggle on/off animation.\n+/- increase/decrease "
                            "subdivision level.\n";

void press(WindowSession& session, const std::string& key, int times) {
    for (int k = 0; k < times; ++k) session.press_key(key);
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

// Levels told apart by their pixels, whatever angle the mesh stopped at: the mesh covers some
// 530 000 pixels. Level 0 draws about 18 500 of them black (its edges, 3 pixels wide), level 1
// about 35 000. At level 6, which only the '+' key reaches (the turn stops at 5), the edges
// leave about 37 000 grey, where level 5 leaves some 183 000.
bool at_level_0(const Picture& picture) {
    return mesh_at_centre(picture) && count_colour(picture, black) < 26000;
}
bool at_level_1(const Picture& picture) {
    const long edges = count_colour(picture, black);
    return mesh_at_centre(picture) && edges > 26000 && edges < 50000;
}
bool at_level_6(const Picture& picture) {
    const long faces = count_colour(picture, face_grey);
    return mesh_at_centre(picture) && faces > 10000 && faces < 100000;
}

// With the animation stopped, only keys change the picture. Space and six '+' show level 6
// once every one of them has been handled; six '-' then bring the mesh down to level 0.
Picture stopped_at_level_6(WindowSession& session) {
    session.press_key("space");
    press(session, "plus", 6);
    const auto picture = session.wait_for_picture(at_level_6);
    if (!picture) ADD_FAILURE() << "the stopped mesh never showed level 6";
    return picture.value_or(Picture{});
}

TEST(Icofacet, KeysStopTheTurnAndStepTheLevelWithThickEdges) {
    WindowSession session(lumenfold_test::program_path("icofacet"),
                          lumenfold_test::make_scratch_folder("icofacet_keys"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    EXPECT_EQ(session.geometry().width, window_size);
    EXPECT_EQ(session.geometry().height, window_size);
    EXPECT_EQ(session.out(), opening);

    // Stopped, and brought down to level 0 from the cap.
    stopped_at_level_6(session);
    press(session, "minus", 6);
    const auto level0 = session.wait_for_picture(at_level_0);
    ASSERT_TRUE(level0);

    // '-' at level 0 stays there: the '+' after it shows level 1, not level 0 again.
    session.press_key("minus");
    session.press_key("plus");
    const auto level1 = session.wait_for_picture(at_level_1);
    ASSERT_TRUE(level1);
    session.press_key("plus");
    const auto level2 =
        session.wait_for_picture([&](const Picture& p) { return p.bytes != level1->bytes; });
    ASSERT_TRUE(level2);

    // Each level splits every triangle in four: more edges, and every edge its full width.
    EXPECT_LT(count_colour(*level0, black), count_colour(*level1, black));
    EXPECT_LT(count_colour(*level1, black), count_colour(*level2, black));
    for (const Picture* picture : {&*level0, &*level1, &*level2}) {
        EXPECT_TRUE(mesh_at_centre(*picture));
        EXPECT_GT(count_colour(*picture, face_grey), 100000);
        EXPECT_LT(thin_edge_share(*picture), 0.01);
    }

    // Back down to level 0: the mesh has not turned, so the very same picture.
    press(session, "minus", 2);
    EXPECT_TRUE(
        session.wait_for_picture([&](const Picture& p) { return p.bytes == level0->bytes; }));

    // Upper-case 'Q' changes nothing: the '+' after it shows the very level-1 picture, and the
    // program runs on. Lower-case 'q' ends it.
    session.press_char('Q');
    session.press_key("plus");
    EXPECT_TRUE(
        session.wait_for_picture([&](const Picture& p) { return p.bytes == level1->bytes; }));
    EXPECT_EQ(session.wait_for_exit(0ms), std::nullopt);
    session.press_key("q");
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(session.out(), opening);
    EXPECT_EQ(session.err(), "");
}

TEST(Icofacet, SpaceResumesTheTurn) {
    WindowSession session(lumenfold_test::program_path("icofacet"),
                          lumenfold_test::make_scratch_folder("icofacet_resume"));
    ASSERT_TRUE(session.wait_for_window(title)) << session.err();
    stopped_at_level_6(session);

    // Turning again, the level follows the angle (5 at most) and the picture keeps changing.
    session.press_key("space");
    const auto resumed = session.wait_for_picture(
        [](const Picture& p) { return mesh_at_centre(p) && !at_level_6(p); });
    ASSERT_TRUE(resumed);
    EXPECT_TRUE(
        session.wait_for_picture([&](const Picture& p) { return p.bytes != resumed->bytes; }));
    EXPECT_EQ(session.kill_program(), 128 + SIGTERM);
}

}  // namespace
