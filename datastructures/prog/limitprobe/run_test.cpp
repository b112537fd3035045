#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "demo/random.hpp"
#include "program_run.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::run_program;

TEST(Limitprobe, PrintsBothArraysAndTheirMaxima) {
    // Seeded with 2005, the draws alternate: a double (rand / 32767) then an int.
    demo::srand(2005);
    double doubles[10];
    int ints[10];
    for (int i = 0; i < 10; ++i) {
        doubles[i] = demo::rand() / 32767.0;
        ints[i] = demo::rand();
    }
    // The first two draws after seeding are 6586 and 29698; 6586 / 32767 shows as 0.200995.
    ASSERT_EQ(ints[0], 29698);

    std::ostringstream expected;  // the stream's default format, as the program prints
    expected << banner << "Traits class: numerical constants in class numeric_limits.\n"
             << "First I create integer and double arrays.\n"
             << "Array[double]:";
    for (const double value : doubles) expected << value << " ";
    expected << "\n\nArray[int]:";
    for (const int value : ints) expected << value << " ";
    expected << "\n\nNow I call the MaxArray procedure using the traits class numerics.\n"
             << "\n\nMax element of a double array:" << *std::max_element(doubles, doubles + 10)
             << "\nMax element of an integer array:" << *std::max_element(ints, ints + 10)
             << "\nPress Return key\n";
    EXPECT_TRUE(expected.str().find("Array[double]:0.200995 ") != std::string::npos);

    const auto folder = lumenfold_test::make_scratch_folder("limitprobe");
    const auto run = run_program("limitprobe", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected.str());
    EXPECT_EQ(run.err, "");
}

}  // namespace
