#include "number_queue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "demo/random.hpp"

namespace {

// The queue holds each of the count draws, repeated draws as often as drawn, and the generator
// has moved on by exactly count draws.
TEST(NumberQueue, HoldsExactlyTheCountDraws) {
    for (const int count : {0, 1, 300}) {
        demo::srand(77);
        std::vector<int> draws;
        for (int i = 0; i < count; ++i) draws.push_back(demo::rand() % 1000);
        const int next_draw = demo::rand();

        demo::srand(77);
        heapdrain::NumberQueue queue;
        heapdrain::push_random_numbers(queue, count);
        EXPECT_EQ(demo::rand(), next_draw) << count;

        std::vector<int> held;
        for (; !queue.empty(); queue.pop()) held.push_back(queue.top());
        std::sort(held.begin(), held.end());
        std::sort(draws.begin(), draws.end());
        EXPECT_EQ(held, draws) << count;
    }
}

TEST(NumberQueue, KeepsEachDrawModuloOneThousand) {
    // From the initial state the second draw is 18467, which lands on 467.
    demo::srand(1);
    heapdrain::NumberQueue queue;
    heapdrain::push_random_numbers(queue, 2);
    EXPECT_EQ(queue.top(), 467);
    queue.pop();
    EXPECT_EQ(queue.top(), 41);
}

}  // namespace
