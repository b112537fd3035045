#pragma once

#include <span>

namespace pairunroll {

inline constexpr int rows = 23;
inline constexpr int columns = 71;
inline constexpr int element_count = rows * columns;  // 1633

struct IndexPair {
    int i;  // row
    int j;  // column
    bool operator==(const IndexPair&) const = default;
};

// Position of [i][j] in row-by-row storage, where the column index varies fastest.
int flat_index(IndexPair pair);
// The (row, column) pair stored at flat position a, 0 <= a < element_count.
IndexPair index_pair(int a);

// The two-dimensional view marray[i][j] of a flat block of ints stored row by row. It refers
// to the block and copies nothing. The block is the one real array, so indexing it flat is
// defined everywhere; a flat pointer into a built-in int[23][71] would not be, past row 0.
class RowView {
  public:
    constexpr explicit RowView(std::span<int, element_count> cells) : cells_(cells) {}
    std::span<int, columns> operator[](int i) const {
        return cells_.subspan(flat_index({i, 0})).first<columns>();
    }

  private:
    std::span<int, element_count> cells_;
};

}  // namespace pairunroll
