#include <gtest/gtest.h>

#include <string>

#include "demo/random.hpp"
#include "program_run.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::run_program;

TEST(Pairunroll, FiveFlatIndicesSplitIntoPairsThatReadTheSameElement) {
    // Unseeded, the first 23 × 71 draws fill the array column by column; the value at
    // row-major position i × 71 + j is draw number j × 23 + i.
    demo::srand(1);
    int by_draw[23 * 71];
    for (int& value : by_draw) value = demo::rand();

    std::string expected = banner + "2D index remapping technique in C++.\n\n\n";
    for (int pass = 0; pass < 5; ++pass) {
        const int a = demo::rand() % 1633;
        const int i = a / 71;
        const int j = a % 71;
        const std::string value = std::to_string(by_draw[j * 23 + i]);
        const std::string row = std::to_string(i);
        const std::string column = std::to_string(j);
        const std::string flat = std::to_string(a);
        expected += "I decompose 1D index number " + flat + " into the 2D index pair:(" + row +
                    "," + column + ").\n";
        expected += "Compare 2D marray[" + row + "][" + column + "]=" + value + " with 1D array[" +
                    flat + "]=" + value + "\n\n";
    }
    expected += "Press Return key\n";

    const auto folder = lumenfold_test::make_scratch_folder("pairunroll");
    const auto run = run_program("pairunroll", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

}  // namespace
