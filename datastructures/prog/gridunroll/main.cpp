// gridunroll: how a four-dimensional index maps to a linear one and back through a table of
// strides. A 30 × 8 × 21 × 12 array of ints, seeded pseudo-random, is read both ways for 100
// random indices, and the two reads are checked to agree. No files; Return ends it.
#include <array>
#include <iostream>
#include <span>

#include "demo/console.hpp"
#include "demo/random.hpp"
#include "stride_index.hpp"

namespace {

using gridunroll::extents;
using gridunroll::Index4;

constexpr unsigned int seed = 2005;
constexpr int max_pass_count = 100;
constexpr const char* error_message = "Should not happen. There is an error here!";

// The array lives for the whole run; both views refer to its storage.
std::array<int, gridunroll::element_count> cells;
const gridunroll::GridView grid(cells);
const std::span<int, gridunroll::element_count> linear(cells);

int element(const Index4& index) {
    return grid[index[0]][index[1]][index[2]][index[3]];
}

void print_multi(const Index4& index) {
    std::cout << "\tMulti-dimensional array[" << index[0] << "]"
              << "[" << index[1] << "][" << index[2] << "][" << index[3] << "]=" << element(index)
              << std::endl;
}

}  // namespace

int main() {
    demo::print_banner();
    std::cout << "Index remapping demo for arrays.\n\n" << std::endl;
    demo::srand(seed);

    // In storage order: the last index innermost.
    for (int i = 0; i < extents[0]; ++i) {
        for (int j = 0; j < extents[1]; ++j) {
            for (int k = 0; k < extents[2]; ++k) {
                for (int l = 0; l < extents[3]; ++l) grid[i][j][k][l] = demo::rand();
            }
        }
    }

    const gridunroll::StrideTable table = gridunroll::make_stride_table(extents);
    std::cout << "Number of elements:" << table.element_count << std::endl;

    for (int pass = 0; pass < max_pass_count; ++pass) {
        // Drawn last index first.
        const int l = demo::rand() % extents[3];
        const int k = demo::rand() % extents[2];
        const int j = demo::rand() % extents[1];
        const int i = demo::rand() % extents[0];
        const Index4 index = {i, j, k, l};
        std::cout << "Multidimensional index to linear index mapping:" << std::endl;
        print_multi(index);
        const int n = gridunroll::linear_index(index, table);
        std::cout << "\tLinear array[" << n << "]=" << linear[n] << std::endl;
        if (element(index) != linear[n]) {
            std::cout << error_message << std::endl;
            break;
        }

        std::cout << "\nLinear index to multidimensional index mapping:" << std::endl;
        const int r = demo::rand() % table.element_count;
        const int v = linear[r];
        std::cout << "\tLinear array[" << r << "]=" << v << std::endl;
        const Index4 decomposed = gridunroll::multi_index(r, table);
        print_multi(decomposed);
        std::cout << "-------------------------------------------\n\n\n";
        if (element(decomposed) != v) {
            std::cout << error_message << std::endl;
            break;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(0);
}
