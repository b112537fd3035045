/*
 * Checks the strides and both conversions against worked values and over all 60480 positions, then
 * compares the addresses GridView reaches with the row-major formula. The conversion tests read
 * one constant table built from the shared extents. The two loop tests run in opposite directions,
 * from index to position and from position to index.
 */
#include "stride_index.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using gridunroll::extents;
using gridunroll::Index4;

const gridunroll::StrideTable table = gridunroll::make_stride_table(extents);

TEST(StrideTable, LastIndexFastest) {
    EXPECT_EQ(table.stride, (Index4{8 * 21 * 12, 21 * 12, 12, 1}));
    EXPECT_EQ(table.element_count, 60480);

    // Another shape, to see the table follow its extents: 2 × 3 × 4 × 5.
    const auto small = gridunroll::make_stride_table({2, 3, 4, 5});
    EXPECT_EQ(small.stride, (Index4{60, 20, 5, 1}));
    EXPECT_EQ(small.element_count, 120);
}

TEST(StrideIndex, EveryIndexMapsToItsOwnLinearIndexAndBack) {
    // One flag per position: 60480 distinct indices that stay in range and never collide must fill
    // every position exactly once.
    std::vector<bool> taken(gridunroll::element_count);
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 8; ++j) {
            for (int k = 0; k < 21; ++k) {
                for (int l = 0; l < 12; ++l) {
                    const Index4 index = {i, j, k, l};
                    const int n = gridunroll::linear_index(index, table);
                    // The range checks come first and end the test on failure, because taken[n]
                    // does no bounds check.
                    ASSERT_GE(n, 0);
                    ASSERT_LT(n, 60480);
                    ASSERT_FALSE(taken[n]) << n;
                    taken[n] = true;
                    ASSERT_EQ(gridunroll::multi_index(n, table), index) << n;
                }
            }
        }
    }
}

TEST(StrideIndex, EveryLinearIndexDecomposesWithinTheExtentsAndBack) {
    for (int n = 0; n < 60480; ++n) {
        const Index4 index = gridunroll::multi_index(n, table);
        for (int d = 0; d < 4; ++d) {
            ASSERT_GE(index[d], 0) << n;
            ASSERT_LT(index[d], extents[d]) << n;
        }
        ASSERT_EQ(gridunroll::linear_index(index, table), n);
    }
}

TEST(StrideIndex, Corners) {
    EXPECT_EQ(gridunroll::linear_index({0, 0, 0, 0}, table), 0);
    EXPECT_EQ(gridunroll::linear_index({29, 7, 20, 11}, table), 30 * 8 * 21 * 12 - 1);
    EXPECT_EQ(gridunroll::linear_index({1, 0, 0, 0}, table), 2016);
    // 2015 is one below the first stride, 2016, so the first index stays 0 and the other three
    // reach their maxima.
    EXPECT_EQ(gridunroll::multi_index(2015, table), (Index4{0, 7, 20, 11}));
}

TEST(GridView, ReachesTheIntAtTheRowMajorPosition) {
    std::array<int, gridunroll::element_count> cells{};
    const gridunroll::GridView grid(cells);
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 8; ++j) {
            for (int k = 0; k < 21; ++k) {
                for (int l = 0; l < 12; ++l) {
                    const int n = ((i * 8 + j) * 21 + k) * 12 + l;
                    // Addresses are compared because the cells are all zero: equal values would
                    // not show which element was reached.
                    ASSERT_EQ(&grid[i][j][k][l], &cells[n]);
                }
            }
        }
    }
}

}  // namespace
