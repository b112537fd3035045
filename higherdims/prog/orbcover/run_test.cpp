/*
 * Runs the orbcover program once in a scratch folder and compares its exit status and both output
 * streams, character for character, with fixed text. This works because main seeds the generator
 * with a constant, which makes the points, the path of the centre and the printed digits
 * repeatable.
 */
#include <gtest/gtest.h>

#include "program_run.hpp"

namespace {

TEST(Orbcover, PrintsTheBallAroundTwoHundredPointsInDimensionHundred) {
    // Seeded with 2005: 200 points of 100 coordinates each, point 0 first. The radius is the
    // last farthest distance found, about 3.08 where the cube's half diagonal is 5; the centre
    // sits near the cube's centre, every coordinate between 0.35 and 0.65.
    const auto run = lumenfold_test::run_program(
        "orbcover", lumenfold_test::make_scratch_folder("orbcover_run"));
    EXPECT_EQ(run.exit_status, 0);
    // Streams print six significant digits by default and drop trailing zeros, so 0.48045 shows
    // five decimals among neighbours with six. print_point writes a space after each coordinate,
    // the last one too, which is why a space stands before the closing bracket. A changed seed,
    // order of draws or order of arithmetic can alter these numbers.
    EXPECT_EQ(run.out,
              lumenfold_test::banner +
                  "Implementation of Badoiu-Clarkson algorithm for computing\n"
                  "a small enclosing ball in large dimensions.\n"
                  "\n"
                  "Create a set of 200 points in dimension 100\n"
                  "Epsilon=0.01 Nb of iterations:10000\n"
                  "Be patient...\n"
                  "The radius r of the ball is:3.08117\n"
                  "r is guaranteed to be less than 1.01r*, where r* is the optimal radius\n"
                  "Circumcenter:["
                  "0.478366 0.543956 0.489954 0.507426 0.552092 0.525923 0.617809 0.517199 "
                  "0.562328 0.458022 0.470904 0.571058 0.537294 0.488866 0.440229 0.455626 "
                  "0.496848 0.596317 0.454175 0.552193 0.508381 0.48045 0.505075 0.582691 "
                  "0.454769 0.519852 0.533613 0.495111 0.566924 0.52629 0.480425 0.438384 "
                  "0.407166 0.537012 0.572331 0.440074 0.533386 0.513985 0.486743 0.534196 "
                  "0.596813 0.517794 0.495943 0.463698 0.53309 0.515085 0.62215 0.598883 "
                  "0.507819 0.605911 0.468275 0.625496 0.532868 0.45191 0.410054 0.466878 "
                  "0.467245 0.417546 0.617857 0.490422 0.577403 0.466502 0.534064 0.55166 "
                  "0.469797 0.412486 0.409003 0.568836 0.51511 0.543916 0.439351 0.489126 "
                  "0.552309 0.482643 0.411505 0.503407 0.491381 0.456984 0.486608 0.494184 "
                  "0.59138 0.52817 0.431332 0.432841 0.530047 0.525753 0.443115 0.557625 "
                  "0.515768 0.465025 0.4609 0.57065 0.440519 0.49556 0.647881 0.352504 "
                  "0.561829 0.451985 0.520262 0.592317 "
                  "]\n"
                  "Press Return key\n");
    // main writes its own messages to std::cout alone, so the error stream has to stay empty.
    EXPECT_EQ(run.err, "");
}

}  // namespace
