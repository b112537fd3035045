#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace gridunroll {

inline constexpr int dimension_count = 4;
using Index4 = std::array<int, dimension_count>;  // [i][j][k][l]

inline constexpr Index4 extents = {30, 8, 21, 12};
inline constexpr int element_count = 30 * 8 * 21 * 12;  // 60480

// How far apart in row-major storage two elements are whose index differs by one in each
// dimension, and how many elements there are.
struct StrideTable {
    Index4 stride;
    int element_count;
};

// Strides computed last first: the last index varies fastest, each stride is the next one
// times the next extent; the number of elements is the first extent times the first stride.
StrideTable make_stride_table(const Index4& extents);

// The linear position of a multidimensional index.
int linear_index(const Index4& index, const StrideTable& table);

// The multidimensional index at linear position n (0 <= n < table.element_count): divide by
// each stride in turn, keeping the remainder for the next.
Index4 multi_index(int n, const StrideTable& table);

// A view of row-major ints as an array of the given extents: view[i] is the block of the next
// lower dimension at i, down to the ints themselves, so view[i][j][k][l] reads an element. It
// refers to the storage and copies nothing. The flat storage is the one real array, so a flat
// view of it is defined everywhere, unlike a flat pointer into a built-in int[30][8][21][12].
template <int extent, int... inner>
class ArrayView {
  public:
    static constexpr std::size_t block_size = (static_cast<std::size_t>(inner) * ... * 1);

    constexpr explicit ArrayView(std::span<int, extent * block_size> cells) : cells_(cells) {}

    constexpr decltype(auto) operator[](int index) const {
        if constexpr (sizeof...(inner) == 0) {
            return cells_[static_cast<std::size_t>(index)];
        } else {
            return ArrayView<inner...>(
                cells_.subspan(index * block_size).template first<block_size>());
        }
    }

  private:
    std::span<int, extent * block_size> cells_;
};

using GridView = ArrayView<30, 8, 21, 12>;

}  // namespace gridunroll
