#pragma once

#include <array>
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

// The sizes of the blocks that one index steps over: a line of 12 ints ([l]), a plane of
// 21 lines ([k][l]), a block of 8 planes ([j][k][l]).
inline constexpr int line_size = extents[3];
inline constexpr int plane_size = extents[2] * line_size;   // 252
inline constexpr int block_size = extents[1] * plane_size;  // 2016

// Three small views of one flat block of ints stored row-major, one per dimension above the
// last, so that grid[i][j][k][l] reads an element: grid[i] is a block, its [j] a plane, its [k]
// a line of ints. They refer to the storage and copy nothing. The flat storage is the one real
// array, so a flat view of it is defined everywhere, unlike a flat pointer into a built-in
// int[30][8][21][12].
class PlaneView {
  public:
    constexpr explicit PlaneView(std::span<int, plane_size> cells) : cells_(cells) {}
    std::span<int, line_size> operator[](int k) const {
        return cells_.subspan(k * line_size).first<line_size>();
    }

  private:
    std::span<int, plane_size> cells_;
};

class BlockView {
  public:
    constexpr explicit BlockView(std::span<int, block_size> cells) : cells_(cells) {}
    PlaneView operator[](int j) const {
        return PlaneView(cells_.subspan(j * plane_size).first<plane_size>());
    }

  private:
    std::span<int, block_size> cells_;
};

class GridView {
  public:
    constexpr explicit GridView(std::span<int, element_count> cells) : cells_(cells) {}
    BlockView operator[](int i) const {
        return BlockView(cells_.subspan(i * block_size).first<block_size>());
    }

  private:
    std::span<int, element_count> cells_;
};

}  // namespace gridunroll
