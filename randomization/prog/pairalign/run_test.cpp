#include <gtest/gtest.h>

#include "program_run.hpp"

namespace {

TEST(Pairalign, PrintsTheMatrixAndShowsEachEndpointLandingOnItsTarget) {
    // Seeded with 1234, the eight draws 4068, 213, 12761, 8758, 23056, 7717, 15274, 24508 over
    // 32767 give P1, P2, Q1, Q2, x before y. Q1Q2 points about 70° further round than P1P2
    // (cos 0.336144) and is 1 / 0.658657 times as long; at six digits each mapped endpoint reads
    // as its target.
    const auto run = lumenfold_test::run_program(
        "pairalign", lumenfold_test::make_scratch_folder("pairalign_run"));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, lumenfold_test::banner +
                           "Scaled rigid transformation:\n"
                           "0.336144 -0.941811 0.427844 \n"
                           "0.941811 0.336144 0.036011 \n"
                           "0 0 0.658657 \n"
                           "\n\nChecking...\n"
                           "P1 [0.124149,0.00650044 |1] should match to Q1 [0.703635,0.235511 |1] "
                           ":[0.703635,0.235511 |1]\n"
                           "P2 [0.389447,0.267281 |1] should match to Q2 [0.46614,0.747948 |1] "
                           ":[0.46614,0.747948 |1]\n"
                           "Press Return key\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
