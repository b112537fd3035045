/*
 * A linear congruential generator: each draw advances one shared 32-bit state, modulo 2^32, and
 * returns 15 bits.
 */
#include "demo/random.hpp"

#include <cstdint>

namespace demo {
namespace {
std::uint32_t state = 1;
}

int rand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 32767u);
}

void srand(unsigned int seed) {
    state = seed;
}

double uniform01() {
    return static_cast<double>(rand()) / rand_max;
}

}  // namespace demo
