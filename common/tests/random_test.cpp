#include "demo/random.hpp"

#include <gtest/gtest.h>

namespace {

// state ← state × 214013 + 2531011 (mod 2^32), value = (state >> 16) & 32767.
// From state 1: 1 × 214013 + 2531011 = 2745024, and 2745024 >> 16 = 41.
// From state 2005: 2005 × 214013 + 2531011 = 431627076, and 431627076 >> 16 = 6586.
TEST(Generator, FirstValuesFromTheInitialState) {
    for (int expected : {41, 18467, 6334, 26500, 19169}) EXPECT_EQ(demo::rand(), expected);
}

TEST(Generator, FirstValuesAfterSeeding2005) {
    demo::srand(2005);
    for (int expected : {6586, 29698, 23478}) EXPECT_EQ(demo::rand(), expected);
}

TEST(Generator, SeedingAgainRepeatsTheSequence) {
    demo::srand(1234);
    const int first = demo::rand();
    demo::srand(1234);
    EXPECT_EQ(demo::rand(), first);
}

TEST(Generator, Uniform01HitsBothEnds) {
    // Seeds whose next state is 0 and 0x7FFF0000 (the recurrence solved backwards with the
    // inverse of 214013 modulo 2^32), so rand() yields 0 and then 32767.
    demo::srand(2708534849u);
    EXPECT_EQ(demo::uniform01(), 0.0);
    demo::srand(4028364353u);
    EXPECT_EQ(demo::uniform01(), 1.0);
}

}  // namespace
