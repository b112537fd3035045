/*
 * Converts between a (row, column) pair and its flat position, 71 columns to a row.
 */
#include "pair_index.hpp"

namespace pairunroll {

int flat_index(IndexPair pair) {
    return pair.i * columns + pair.j;
}

IndexPair index_pair(int a) {
    const int i = a / columns;
    // The remainder is the column: a = 143 gives row 2 and 143 - 142 = 1.
    return {i, a - i * columns};
}

}  // namespace pairunroll
