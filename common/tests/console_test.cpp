/*
 * Tests the console helpers by swapping the buffers of std::cin and std::cout for string streams,
 * then checking what was printed, what input remains and which status comes back.
 */
#include "demo/console.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

// Points std::cin and std::cout at strings for the length of one test.
class ConsoleStreams : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_in_ = std::cin.rdbuf(input_.rdbuf());
        saved_out_ = std::cout.rdbuf(output_.rdbuf());
    }
    // std::cin and std::cout outlive the fixture, so they must get their own buffers back before
    // input_ and output_ are destroyed.
    void TearDown() override {
        std::cin.rdbuf(saved_in_);
        std::cout.rdbuf(saved_out_);
        std::cin.clear();
    }
    std::string rest_of_input() {
        std::string rest;
        // The test inputs hold no null character, so this reads across line ends up to the end.
        std::getline(input_, rest, '\0');
        return rest;
    }

    std::istringstream input_;
    std::ostringstream output_;

  private:
    std::streambuf* saved_in_ = nullptr;
    std::streambuf* saved_out_ = nullptr;
};

TEST_F(ConsoleStreams, BannerIsTwoLinesAndTwoEmptyLines) {
    demo::print_banner();
    EXPECT_EQ(output_.str(), "Lumenfold\nDemo program\n\n\n");
}

TEST_F(ConsoleStreams, WaitConsumesExactlyOneLineWhateverItsLength) {
    struct Case {
        std::string line;
    };
    // A fixed-size buffer shorter than the line would leave its tail in front of the next line.
    for (const Case& c : {Case{""}, Case{std::string(255, 'x')}, Case{std::string(5000, 'y')}}) {
        // Reading the rest in the previous round set the end-of-file flag, which str() does not
        // reset.
        input_.clear();
        input_.str(c.line + "\nnext line\n");
        output_.str("");
        demo::wait_for_return("Press Return key");
        EXPECT_EQ(output_.str(), "Press Return key\n");
        EXPECT_EQ(rest_of_input(), "next line\n") << "line of " << c.line.size();
    }
}

TEST_F(ConsoleStreams, WaitReturnsAtTheEndOfInput) {
    for (const std::string text : {"", "no line end"}) {
        input_.clear();
        input_.str(text);
        output_.str("");
        demo::wait_for_return("\n\nPress Return");
        EXPECT_EQ(output_.str(), "\n\nPress Return\n");
    }
}

TEST_F(ConsoleStreams, ExitStatusIsOneOnlyWhenStandardOutputLostSomething) {
    ::testing::internal::CaptureStderr();
    // While std::cout is good, the given status passes through and nothing is reported.
    EXPECT_EQ(demo::exit_status(0), 0);
    EXPECT_EQ(demo::exit_status(1), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    std::cout.setstate(std::ios::badbit);  // as a write to a full disk leaves it
    ::testing::internal::CaptureStderr();
    const int status = demo::exit_status(0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    std::cout.clear();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "Cannot write standard output\n");
}

}  // namespace
