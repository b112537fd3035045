// The window frame seen from outside: window_frame_probe draws with it on a virtual display and
// this test reads its window back; and the displays that the window sessions share.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "window_session.hpp"

namespace {

using lumenfold_test::Picture;
using lumenfold_test::Rgb;

constexpr Rgb white = {255, 255, 255};
constexpr Rgb blue = {0, 0, 255};
constexpr Rgb red = {255, 0, 0};

// How many pixels of colour c lie in columns [x0, x1) and GL rows [v0, v1), GL rows counting
// from the bottom of the window.
int count(const Picture& picture, Rgb c, int x0, int x1, int v0, int v1) {
    int n = 0;
    for (int v = v0; v < v1; ++v) {
        for (int x = x0; x < x1; ++x) n += picture.at(x, picture.height - 1 - v) == c;
    }
    return n;
}

TEST(WindowFrame, WindowUnitSquareAndTextOverlay) {
    const auto folder = std::filesystem::path(WINDOW_FRAME_SCRATCH);
    std::filesystem::create_directories(folder);
    lumenfold_test::WindowSession session(WINDOW_FRAME_PROBE, folder);
    ASSERT_TRUE(session.wait_for_window("Window frame probe")) << session.err();
    EXPECT_EQ(session.geometry(), (lumenfold_test::WindowGeometry{40, 60, 300, 200}));
    ASSERT_TRUE(session.wait_for_output("matrices restored\n")) << session.out();
    const std::string first_redraw = "overlay scale 1 1\nmatrices restored\n";
    EXPECT_EQ(session.out().substr(0, first_redraw.size()), first_redraw);

    const auto picture = session.wait_for_picture(
        [](const Picture& p) { return count(p, blue, 0, p.width, 0, p.height) > 0; });
    ASSERT_TRUE(picture);
    // The unit square fills the window: [0.25, 0.5]² covers columns 75 to 149 and GL rows 50 to
    // 99, and nothing else is blue.
    EXPECT_EQ(count(*picture, blue, 75, 150, 50, 100), 75 * 50);
    EXPECT_EQ(count(*picture, blue, 0, 300, 0, 200), 75 * 50);
    // "Hi" starts at pixel (10, 10) on its base line and is red: its glyphs lie right of and
    // above that point, within a 24-point line.
    EXPECT_GT(count(*picture, red, 10, 40, 10, 34), 20);
    // Nothing else is red: the empty text draws nothing, and a text whose start lies outside
    // the window is not drawn at all, not even the part that would fall inside.
    EXPECT_EQ(count(*picture, red, 0, 300, 0, 200), count(*picture, red, 10, 40, 10, 34));
    EXPECT_EQ(count(*picture, white, 0, 300, 140, 180), 300 * 40);
    session.kill_program();
}

// Mesa's software rasteriser addresses at most 16384 pixels a side (its GL_MAX_VIEWPORT_DIMS)
// and crashes when it draws a window of about 32767 × 32767. A window grown that far is brought
// back to the largest viewport before anything is drawn, and the program goes on drawing.
TEST(WindowFrame, KeepsAGrownWindowWithinTheLargestViewport) {
    const auto folder = std::filesystem::path(WINDOW_FRAME_SCRATCH) / "grown";
    std::filesystem::create_directories(folder);
    lumenfold_test::WindowSession session(WINDOW_FRAME_PROBE, folder);
    ASSERT_TRUE(session.wait_for_window("Window frame probe")) << session.err();
    ASSERT_TRUE(session.wait_for_output("matrices restored\n")) << session.out();
    session.resize_window(32767, 32767);
    // A second redraw, after the resize.
    ASSERT_TRUE(
        session.wait_for_output("matrices restored\noverlay scale 1 1\nmatrices restored\n"))
        << session.err();
    EXPECT_TRUE(session.wait_for_geometry({40, 60, 16384, 16384}))
        << "at " << session.geometry().x << ", " << session.geometry().y << ": "
        << session.geometry().width << " x " << session.geometry().height;
    EXPECT_EQ(session.kill_program(), 128 + SIGTERM) << session.err();
}

// Sessions side by side have displays of their own, and a later session, which may take the
// display of one before it, finds none of its windows there.
TEST(WindowSessions, HaveDisplaysOfTheirOwnAndFindNoWindowOfTheSessionsBefore) {
    const auto folder = std::filesystem::path(WINDOW_FRAME_SCRATCH) / "sessions";
    std::filesystem::create_directories(folder);
    {
        lumenfold_test::WindowSession first(WINDOW_FRAME_PROBE, folder, folder / "first");
        lumenfold_test::WindowSession second(WINDOW_FRAME_PROBE, folder, folder / "second");
        EXPECT_NE(first.display_name(), second.display_name());
        ASSERT_TRUE(first.wait_for_window("Window frame probe")) << first.err();
        ASSERT_TRUE(second.wait_for_window("Window frame probe")) << second.err();
    }
    // cat, with nothing to read, opens no window: any window there at the start is left over.
    lumenfold_test::WindowSession later("cat", folder, folder / "later");
    EXPECT_FALSE(later.wait_for_any_window(std::chrono::milliseconds(0)));
}

// The displays' folder in the temporary folder is refused when others may write in it: they
// could point a session at a display of their own.
TEST(WindowSessions, RefuseADisplayFolderThatOthersMayWriteIn) {
    const auto folder = std::filesystem::path(WINDOW_FRAME_SCRATCH) / "shared_temporary";
    std::filesystem::remove_all(folder);
    const auto pool = folder / ("lumenfold-displays-" + std::to_string(getuid()));
    std::filesystem::create_directories(pool);
    std::filesystem::permissions(pool, std::filesystem::perms::all);
    const char* temporary = std::getenv("TMPDIR");
    const std::string kept = temporary ? temporary : "";
    setenv("TMPDIR", folder.c_str(), 1);
    try {
        lumenfold_test::WindowSession session(WINDOW_FRAME_PROBE, folder, folder / "refused");
        ADD_FAILURE() << "a session started with displays in " << pool;
    } catch (const std::runtime_error& refusal) {
        EXPECT_EQ(std::string(refusal.what()),
                  pool.string() + " is not a folder that only this user may write in");
    }
    if (temporary) {
        setenv("TMPDIR", kept.c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

// However the program ends, a standard output that lost what was written to it makes the
// status 1 with one line on standard error, as in a console program; one that kept it, 0.
TEST(WindowFrame, EndsWithStatusOneWhenStandardOutputWasLost) {
    enum class End { quit_key, window_closed, window_destroyed };
    struct Case {
        const char* what;
        End end;
        bool stdout_full;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {"quit key, full disk", End::quit_key, true, 1, "Cannot write standard output\n"},
        {"window closed, full disk", End::window_closed, true, 1, "Cannot write standard output\n"},
        {"window destroyed, full disk", End::window_destroyed, true, 1,
         "Cannot write standard output\n"},
        {"quit key, a file", End::quit_key, false, 0, ""},
        {"window closed, a file", End::window_closed, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto folder = std::filesystem::path(WINDOW_FRAME_SCRATCH) / "lost_output";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "run");
        // Standard output goes to <stem>.stdout: a link to /dev/full makes it a full disk.
        const auto stem = folder / "streams";
        if (c.stdout_full) std::filesystem::create_symlink("/dev/full", stem.string() + ".stdout");
        lumenfold_test::WindowSession session(WINDOW_FRAME_PROBE, folder / "run", stem);
        ASSERT_TRUE(session.wait_for_window("Window frame probe")) << session.err();
        // Drawn once, so its lines were written (or lost).
        ASSERT_TRUE(session.wait_for_picture(
            [](const Picture& p) { return count(p, blue, 0, p.width, 0, p.height) > 0; }));
        switch (c.end) {
            case End::quit_key:
                session.press_char('q');
                break;
            case End::window_closed:
                session.close_window();
                break;
            case End::window_destroyed:
                session.destroy_window();
                break;
        }
        EXPECT_EQ(session.wait_for_exit(), c.status);
        EXPECT_EQ(session.err(), c.err);
    }
}

}  // namespace
