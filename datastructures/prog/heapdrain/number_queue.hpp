#pragma once

#include <queue>

namespace heapdrain {

// The standard priority queue of ints: less-than ordering, so the largest is on top.
using NumberQueue = std::priority_queue<int>;

// Pushes count draws of demo::rand() % 1000 (0 to 999), in the order drawn.
void push_random_numbers(NumberQueue& queue, int count);

}  // namespace heapdrain
