#include <gtest/gtest.h>

#include "program_run.hpp"

namespace {

TEST(Tightround, PrintsTheSmallestDiscAroundItsTenThousandPoints) {
    // From the generator's initial state, the points nearest the square's corners (0, 0) and
    // (1, 1) are (65, 229) / 32767 and (32662, 32757) / 32767. The disc on them as diameter holds
    // every point, so it is the smallest: centre (0.49939, 0.503342), radius 0.702694, just under
    // half the square's diagonal.
    const auto run = lumenfold_test::run_program(
        "tightround", lumenfold_test::make_scratch_folder("tightround_run"));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, lumenfold_test::banner +
                           "Compute the smallest enclosing ball of a 2D point set.\n"
                           "Randomized optimization: Tightround\n"
                           "Center (0.49939,0.503342) rad=0.702694\n"
                           "Press Return key\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
