/*
 * Fills the queue with reduced draws, advancing the shared generator once per element.
 */
#include "number_queue.hpp"

#include "demo/random.hpp"

namespace heapdrain {

void push_random_numbers(NumberQueue& queue, int count) {
    for (int i = 0; i < count; ++i) queue.push(demo::rand() % 1000);
}

}  // namespace heapdrain
