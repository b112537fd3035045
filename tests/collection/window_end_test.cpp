// Every windowed program ends at once, with exit status 0, whichever way its window goes:
// closed as by a window manager, destroyed by another X client, or taken away with the
// program's connection to the X server (xkill). The window frame sees to it for all of them.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <tuple>

#include "collection_programs.hpp"
#include "program_run.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::WindowSession;

// The windowed programs, from their gallery entries.
using lumenfold_collection::windowed_programs;

struct Ending {
    const char* what;
    void (WindowSession::*end)();
};

constexpr Ending endings[] = {
    {"closed", &WindowSession::close_window},
    {"destroyed", &WindowSession::destroy_window},
    {"disconnected", &WindowSession::kill_client},
};

// Test names say the case; this keeps GoogleTest from printing the record's bytes as well.
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.what;
}

// A program ends as soon as it learns that its window is gone, well within the second a user
// waits. On a machine busy with the whole suite (a scratch build of the tree runs beside these
// tests) it may wait seconds for a processor, and the sanitizer build's leak check runs as it
// exits, so the test allows ten: a program that goes on running is still caught.
constexpr std::chrono::milliseconds ending_time{10000};

class WindowEnd : public testing::TestWithParam<std::tuple<std::string, Ending>> {};

TEST_P(WindowEnd, ProgramEndsWithStatusZeroPromptly) {
    const auto& [program, ending] = GetParam();
    WindowSession session(
        lumenfold_test::program_path(program),
        lumenfold_test::make_scratch_folder("window_end_" + program + "_" + ending.what));
    ASSERT_TRUE(session.wait_for_any_window()) << session.err();
    (session.*ending.end)();
    const auto status = session.wait_for_exit(ending_time);
    ASSERT_TRUE(status) << program << " still runs " << ending_time.count()
                        << " ms after its window was " << ending.what;
    EXPECT_EQ(*status, 0) << session.err();
}

INSTANTIATE_TEST_SUITE_P(EveryWindowedProgram, WindowEnd,
                         testing::Combine(testing::ValuesIn(windowed_programs),
                                          testing::ValuesIn(endings)),
                         [](const testing::TestParamInfo<WindowEnd::ParamType>& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).what;
                         });

}  // namespace
