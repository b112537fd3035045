#include "number_queue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "demo/random.hpp"

namespace {

TEST(NumberQueue, PopsTheDrawsLargestFirst) {
    demo::srand(77);
    std::vector<int> draws;
    for (int i = 0; i < 300; ++i) draws.push_back(demo::rand() % 1000);

    demo::srand(77);
    heapdrain::NumberQueue queue;
    heapdrain::push_random_numbers(queue, 300);

    // 300 draws from 1000 values repeat some, so the check covers equal neighbours.
    std::vector<int> popped;
    for (; !queue.empty(); queue.pop()) popped.push_back(queue.top());
    std::sort(draws.begin(), draws.end(), std::greater<int>());
    EXPECT_EQ(popped, draws);
    EXPECT_NE(std::adjacent_find(draws.begin(), draws.end()), draws.end());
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
