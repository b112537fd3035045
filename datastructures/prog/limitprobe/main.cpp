// limitprobe: a traits class at work. One generic maximum, started from the element type's
// numeric limits, serves an array of doubles and an array of ints, both filled with seeded
// pseudo-random values and printed with their maxima. No files; Return ends it.
#include <cstddef>
#include <iostream>

#include "demo/console.hpp"
#include "demo/random.hpp"
#include "max_array.hpp"

namespace {
constexpr std::size_t array_size = 10;
constexpr unsigned int seed = 2005;
}  // namespace

int main() {
    demo::print_banner();
    demo::srand(seed);

    std::cout << "Traits class: numerical constants in class numeric_limits." << std::endl;
    std::cout << "First I create integer and double arrays." << std::endl;
    double doubles[array_size];
    int ints[array_size];
    // The draws alternate: each double takes the draw before the int of the same index.
    for (std::size_t i = 0; i < array_size; ++i) {
        doubles[i] = demo::uniform01();
        ints[i] = demo::rand();
    }

    std::cout << "Array[double]:";
    for (const double value : doubles) std::cout << value << " ";
    std::cout << std::endl;
    std::cout << "\nArray[int]:";
    for (const int value : ints) std::cout << value << " ";
    std::cout << std::endl;

    std::cout << "\nNow I call the MaxArray procedure using the traits class numerics."
              << std::endl;
    const double max_double = limitprobe::MaxArray(doubles, array_size);
    std::cout << "\n\nMax element of a double array:" << max_double << std::endl;
    const int max_int = limitprobe::MaxArray(ints, array_size);
    std::cout << "Max element of an integer array:" << max_int << std::endl;

    demo::wait_for_return("Press Return key");
    return demo::exit_status(0);
}
