#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "demo/random.hpp"
#include "program_run.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::run_program;

TEST(Heapdrain, PrintsTheUnseededDrawsSortedLargestFirst) {
    // The program never seeds: its draws are the first 100 from the initial state.
    demo::srand(1);
    std::vector<int> draws;
    for (int i = 0; i < 100; ++i) draws.push_back(demo::rand() % 1000);
    std::sort(draws.begin(), draws.end(), std::greater<int>());
    std::string numbers;
    for (const int value : draws) numbers += std::to_string(value) + " ";

    const auto folder = lumenfold_test::make_scratch_folder("heapdrain");
    const auto run = run_program("heapdrain", folder, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner +
                           "First, I add 100 integer numbers randomly.\n"
                           "Then I retrieve those numbers one by one from the priority queue.\n" +
                           numbers + "\n\nPress Return\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
