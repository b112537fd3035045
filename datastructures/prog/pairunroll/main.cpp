// pairunroll: how a two-dimensional array lies in one-dimensional storage. A 23 × 71 array of
// ints and a flat view of the same 1633 ints; five random flat indices are split into their
// (row, column) pairs and the element is printed both ways. No files; Return ends it.
#include <array>
#include <iostream>
#include <span>

#include "demo/console.hpp"
#include "demo/random.hpp"
#include "pair_index.hpp"

namespace {
constexpr const char* language = "C++";
constexpr int pass_count = 5;
}  // namespace

int main() {
    using pairunroll::columns;
    using pairunroll::element_count;
    using pairunroll::rows;

    demo::print_banner();
    std::cout << "2D index remapping technique in " << language << ".\n\n" << std::endl;

    std::array<int, element_count> cells;
    const pairunroll::RowView marray(cells);
    const std::span<int, element_count> array(cells);

    // Column by column, although the storage runs row by row.
    for (int j = 0; j < columns; ++j) {
        for (int i = 0; i < rows; ++i) marray[i][j] = demo::rand();
    }

    for (int pass = 0; pass < pass_count; ++pass) {
        const int a = demo::rand() % element_count;
        const auto [i, j] = pairunroll::index_pair(a);
        std::cout << "I decompose 1D index number " << a << " into the 2D index pair:(" << i << ","
                  << j << ")." << std::endl;
        std::cout << "Compare 2D marray[" << i << "][" << j << "]=" << marray[i][j]
                  << " with 1D array[" << a << "]=" << array[a] << std::endl;
        std::cout << std::endl;
        if (marray[i][j] != array[a]) std::cout << "Error!" << std::endl;
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(0);
}
