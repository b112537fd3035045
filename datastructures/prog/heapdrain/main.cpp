// heapdrain: a priority queue at work. 100 pseudo-random numbers from 0 to 999 go in, then
// come off the top one by one, largest first, so they print sorted downwards on one line.
// The generator is never seeded: every run prints the same line. No files; Return ends it.
#include <iostream>

#include "demo/console.hpp"
#include "number_queue.hpp"

namespace {
constexpr int number_count = 100;
constexpr const char* prompt = "\n\nPress Return";  // ends the line of numbers
}  // namespace

int main() {
    demo::print_banner();

    std::cout << "First, I add 100 integer numbers randomly." << std::endl;
    heapdrain::NumberQueue queue;
    heapdrain::push_random_numbers(queue, number_count);

    std::cout << "Then I retrieve those numbers one by one from the priority queue." << std::endl;
    while (!queue.empty()) {
        std::cout << queue.top() << " ";
        queue.pop();
    }

    demo::wait_for_return(prompt);
    return demo::exit_status(0);
}
