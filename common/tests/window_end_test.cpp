// Every windowed program ends at once, with exit status 0, whichever way its window goes:
// closed as by a window manager, destroyed by another X client, or taken away with the
// program's connection to the X server (xkill). The window frame sees to it for all of them.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <tuple>

#include "program_run.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::WindowSession;

struct Program {
    const char* name;
    const char* title;
};

// The eleven windowed programs and their window titles.
constexpr Program programs[] = {
    {"kisscurve", "Osculating Circle (Curvature) Demo."},
    {"sweepcross", "Line segment intersection detection algorithm (Sweep line algorithm)."},
    {"hullwrap", "Convex Hull (Geometric Traits Class)| Push any key for another set"},
    {"crossmeet", "Line intersection (using projective geometry - cross-product)"},
    {"orienttest", "Line segment detection"},
    {"glidearc", "Quaternion glidearc"},
    {"barrelbend", "Radial distortions"},
    {"shapemover", "2D Transformations in OpenGL(R)"},
    {"axisspin", "Quaternion (for rotations)"},
    {"icofacet", "Icosahedron subdivision for approximating the sphere"},
    {"quadview", "Several viewports mapped on a single screen"},
};

struct Ending {
    const char* what;
    void (WindowSession::*end)();
};

constexpr Ending endings[] = {
    {"closed", &WindowSession::close_window},
    {"destroyed", &WindowSession::destroy_window},
    {"disconnected", &WindowSession::kill_client},
};

// Test names say the case; these keep GoogleTest from printing the records' bytes as well.
void PrintTo(const Program& program, std::ostream* out) {
    *out << program.name;
}
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.what;
}

// A program ends as soon as it learns that its window is gone, well within the second a user
// waits. On a machine busy with other tests it may wait that long for a processor (and the
// sanitizer build's leak check runs as it exits), so the test allows three.
constexpr std::chrono::milliseconds ending_time{3000};

class WindowEnd : public testing::TestWithParam<std::tuple<Program, Ending>> {};

TEST_P(WindowEnd, ProgramEndsWithStatusZeroPromptly) {
    const auto& [program, ending] = GetParam();
    WindowSession session(lumenfold_test::program_path(program.name),
                          lumenfold_test::make_scratch_folder(std::string("window_end_") +
                                                              program.name + "_" + ending.what));
    ASSERT_TRUE(session.wait_for_window(program.title)) << session.err();
    (session.*ending.end)();
    const auto status = session.wait_for_exit(ending_time);
    ASSERT_TRUE(status) << program.name << " still runs " << ending_time.count()
                        << " ms after its window was " << ending.what;
    EXPECT_EQ(*status, 0) << session.err();
}

INSTANTIATE_TEST_SUITE_P(EveryWindowedProgram, WindowEnd,
                         testing::Combine(testing::ValuesIn(programs), testing::ValuesIn(endings)),
                         [](const testing::TestParamInfo<WindowEnd::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).what;
                         });

}  // namespace
