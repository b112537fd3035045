#include <gtest/gtest.h>

#include "program_run.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::run_program;

TEST(Limitprobe, PrintsBothArraysAndTheirMaxima) {
    // Seeded with 2005, the draws alternate: a double (uniform01) then an int. The first two
    // draws are 6586 and 29698, and 6586 / 32767 shows as 0.200995; the largest double is the
    // second, 23478 / 32767, the largest int the first.
    const auto folder = lumenfold_test::make_scratch_folder("limitprobe");
    const auto run = run_program("limitprobe", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out,
              banner +
                  "Traits class: numerical constants in class numeric_limits.\n"
                  "First I create integer and double arrays.\n"
                  "Array[double]:0.200995 0.716514 0.395795 0.699149 0.625904 0.128574 "
                  "0.66274 0.515122 0.205481 0.109043 \n"
                  "\n"
                  "Array[int]:29698 14885 20570 28571 24504 18110 14449 11945 6555 28491 \n"
                  "\n"
                  "Now I call the MaxArray procedure using the traits class numerics.\n"
                  "\n\n"
                  "Max element of a double array:0.716514\n"
                  "Max element of an integer array:29698\n"
                  "Press Return key\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
