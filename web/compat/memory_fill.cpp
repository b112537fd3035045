// The C library's memset fills with a loop of stores, which the engine first runs unoptimised:
// zeroing a 48 MB picture (calloc clears every block it hands out here) took 40 to 80 ms. This
// file is compiled with WebAssembly's bulk memory operations, so the fill below is one
// memory.fill instruction, which the engine carries out as a native memset; it takes the place
// of the library's memset in every program.
#include <cstddef>

extern "C" void* memset(void* destination, int value, std::size_t count) {
    return __builtin_memset(destination, value, count);
}
