/*
 * Rebuilds the complete text gridunroll should print and compares it with a real run. The test
 * seeds the same generator as the program, replays the draws that fill the array, and goes on
 * drawing from the same sequence for the passes. Its index arithmetic is written out in plain
 * numbers instead of using the program's stride table, so a mistake in the table shows up as
 * differing text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/random.hpp"
#include "program_run.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::run_program;

std::string multi_line(int i, int j, int k, int l, int value) {
    return "\tMulti-dimensional array[" + std::to_string(i) + "][" + std::to_string(j) + "][" +
           std::to_string(k) + "][" + std::to_string(l) + "]=" + std::to_string(value) + "\n";
}

std::string linear_line(int n, int value) {
    return "\tLinear array[" + std::to_string(n) + "]=" + std::to_string(value) + "\n";
}

TEST(Gridunroll, HundredPassesReadEachElementBothWays) {
    // Seeded with 2005, the first 60480 draws fill the array in storage order, so element
    // [i][j][k][l] is draw number ((i × 8 + j) × 21 + k) × 12 + l.
    demo::srand(2005);
    std::vector<int> draws(60480);
    for (int& value : draws) value = demo::rand();
    const auto at = [&](int i, int j, int k, int l) {
        return draws[((i * 8 + j) * 21 + k) * 12 + l];
    };

    std::string expected = banner + "Index remapping demo for arrays.\n\n\n";
    expected += "Number of elements:60480\n";
    for (int pass = 0; pass < 100; ++pass) {
        // Each draw advances the generator, so these four must stay in this order, last index
        // first as in the program, with the draw for r after them. Swapping two would shift every
        // later expectation.
        const int l = demo::rand() % 12;
        const int k = demo::rand() % 21;
        const int j = demo::rand() % 8;
        const int i = demo::rand() % 30;
        expected += "Multidimensional index to linear index mapping:\n";
        expected += multi_line(i, j, k, l, at(i, j, k, l));
        expected += linear_line(((i * 8 + j) * 21 + k) * 12 + l, at(i, j, k, l));
        expected += "\nLinear index to multidimensional index mapping:\n";
        const int r = demo::rand() % 60480;
        expected += linear_line(r, draws[r]);
        // The divisors are the strides 8 × 21 × 12 = 2016, 21 × 12 = 252 and 12. For r = 12579
        // they give 6, then 49 % 8 = 1, 1048 % 21 = 19 and 12579 % 12 = 3.
        expected += multi_line(r / 2016, r / 252 % 8, r / 12 % 21, r % 12, draws[r]);
        expected += std::string(43, '-') + "\n\n\n";
    }
    expected += "Press Return key\n";

    const auto folder = lumenfold_test::make_scratch_folder("gridunroll");
    const auto run = run_program("gridunroll", folder);
    EXPECT_EQ(run.exit_status, 0);
    // The first pass, worked out once: [12][7][6][11] is linear 12 × 2016 + 7 × 252 + 6 × 12 +
    // 11 = 26039, and 12579 decomposes into [6][1][19][3].
    EXPECT_TRUE(run.out.starts_with(banner + "Index remapping demo for arrays.\n\n\n"
                                             "Number of elements:60480\n"
                                             "Multidimensional index to linear index mapping:\n"
                                             "\tMulti-dimensional array[12][7][6][11]=12848\n"
                                             "\tLinear array[26039]=12848\n"
                                             "\nLinear index to multidimensional index mapping:\n"
                                             "\tLinear array[12579]=15107\n"
                                             "\tMulti-dimensional array[6][1][19][3]=15107\n"
                                             "-------------------------------------------\n\n\n"
                                             "Multidimensional index to linear index mapping:\n"))
        << run.out.substr(0, 400);
    // The program prints an error line and leaves its loop when two reads disagree, so equal text
    // also proves that all hundred passes agreed.
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

}  // namespace
