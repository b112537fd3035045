/*
 * Checks MaxArray on doubles and ints, mainly where its starting value matters: negative values,
 * the lowest int and no values at all.
 */
#include "max_array.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using limitprobe::MaxArray;

TEST(MaxArray, Doubles) {
    struct Case {
        const char* what;
        double values[4];
        std::size_t count;
        double expected;
    };
    // The negative cases need a start at lowest(): numeric_limits<double>::min() is a tiny
    // positive number and would win over all of them.
    const Case cases[] = {
        {"mixed", {0.25, 0.75, 0.5, 0.0}, 4, 0.75},
        {"all negative", {-7.5, -0.5, -3.0, -1e300}, 4, -0.5},
        {"all zero", {0.0, 0.0, 0.0, 0.0}, 4, 0.0},
        {"largest last", {1.0, 2.0, 3.0, 4.0}, 4, 4.0},
        {"only the first counts", {-2.0, 9.0, 9.0, 9.0}, 1, -2.0},
        {"far below zero", {-1e308, -1e308, 0.0, 0.0}, 2, -1e308},
    };
    for (const Case& c : cases) EXPECT_EQ(MaxArray(c.values, c.count), c.expected) << c.what;
}

TEST(MaxArray, Ints) {
    const int all_negative[] = {-40, -3, -17};
    const int with_lowest[] = {std::numeric_limits<int>::min(), -2147483647};
    const int all_zero[] = {0, 0, 0};
    EXPECT_EQ(MaxArray(all_negative, 3), -3);
    EXPECT_EQ(MaxArray(with_lowest, 2), -2147483647);
    EXPECT_EQ(MaxArray(all_zero, 3), 0);
}

TEST(MaxArray, NoValuesGiveTheLowestOfTheType) {
    // The type is named because nullptr gives nothing to deduce it from, and a count of 0 means
    // the pointer is never read. The subtraction is needed because 2147483648 does not fit in a
    // 32-bit int.
    EXPECT_EQ(MaxArray<int>(nullptr, 0), -2147483647 - 1);
    EXPECT_EQ(MaxArray<double>(nullptr, 0), -std::numeric_limits<double>::max());
}

TEST(MaxArray, TheFirstOfEqualMaximaWins) {
    // +0.0 and −0.0 compare equal, so the sign of the result tells which one was kept.
    const double zeros[] = {-0.0, 0.0};
    // The strict comparison keeps -0.0 when 0.0 follows; with >= the sign bit would be clear.
    EXPECT_TRUE(std::signbit(MaxArray(zeros, 2)));
}

}  // namespace
