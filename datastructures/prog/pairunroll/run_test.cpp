#include <gtest/gtest.h>

#include "program_run.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::run_program;

TEST(Pairunroll, FiveFlatIndicesSplitIntoPairsThatReadTheSameElement) {
    // Unseeded, the first 23 × 71 draws fill the array column by column, and the next five,
    // modulo 1633, are the flat indices. Index 321 = 4 × 71 + 37 holds draw number 37 × 23 + 4 =
    // 855 (from 0), which is 1355; index 1594 lies in the last row, 22.
    const auto folder = lumenfold_test::make_scratch_folder("pairunroll");
    const auto run = run_program("pairunroll", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner +
                           "2D index remapping technique in C++.\n\n\n"
                           "I decompose 1D index number 321 into the 2D index pair:(4,37).\n"
                           "Compare 2D marray[4][37]=1355 with 1D array[321]=1355\n\n"
                           "I decompose 1D index number 189 into the 2D index pair:(2,47).\n"
                           "Compare 2D marray[2][47]=30807 with 1D array[189]=30807\n\n"
                           "I decompose 1D index number 395 into the 2D index pair:(5,40).\n"
                           "Compare 2D marray[5][40]=5938 with 1D array[395]=5938\n\n"
                           "I decompose 1D index number 220 into the 2D index pair:(3,7).\n"
                           "Compare 2D marray[3][7]=21548 with 1D array[220]=21548\n\n"
                           "I decompose 1D index number 1594 into the 2D index pair:(22,32).\n"
                           "Compare 2D marray[22][32]=9601 with 1D array[1594]=9601\n\n"
                           "Press Return key\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
