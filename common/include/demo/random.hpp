// The 15-bit linear congruential generator that every program draws from, so that a seed
// gives the same run on every platform.
#pragma once

namespace demo {

inline constexpr int rand_max = 32767;

// Advances the state as state × 214013 + 2531011 (mod 2^32) and returns bits 16 to 30: 0 to 32767.
int rand();
// Sets the state; before any call the state is 1.
void srand(unsigned int seed);
// rand() / 32767 in double precision: 0.0 and 1.0 included.
double uniform01();

}  // namespace demo
