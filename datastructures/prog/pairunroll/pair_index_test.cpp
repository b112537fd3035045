/*
 * Checks the index arithmetic over the whole 23 × 71 range in both directions, then at row
 * boundaries, and checks that the two-dimensional view reaches the block's own ints.
 */
#include "pair_index.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

using pairunroll::columns;
using pairunroll::element_count;
using pairunroll::IndexPair;
using pairunroll::rows;

TEST(PairIndex, EveryFlatIndexSplitsIntoAPairInRangeAndBack) {
    for (int a = 0; a < element_count; ++a) {
        const IndexPair pair = pairunroll::index_pair(a);
        ASSERT_GE(pair.i, 0) << a;
        ASSERT_LT(pair.i, rows) << a;
        ASSERT_GE(pair.j, 0) << a;
        ASSERT_LT(pair.j, columns) << a;
        ASSERT_EQ(pairunroll::flat_index(pair), a);
    }
}

TEST(PairIndex, EveryPairMapsToItsOwnFlatIndex) {
    std::array<bool, element_count> taken{};
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int a = pairunroll::flat_index({i, j});
            ASSERT_EQ(pairunroll::index_pair(a), (IndexPair{i, j}));
            // No slot may be hit twice; with 1633 pairs and 1633 slots this also means that none
            // is left out.
            ASSERT_FALSE(taken[a]) << a;
            taken[a] = true;
        }
    }
}

TEST(PairIndex, Landmarks) {
    struct Case {
        int a;
        IndexPair pair;
    };
    // 70 ends row 0 and 71 starts row 1; 143 = 2 × 71 + 1, and the last index is 1632 = 22 × 71 +
    // 70.
    for (const Case& c : {Case{0, {0, 0}}, Case{70, {0, 70}}, Case{71, {1, 0}}, Case{143, {2, 1}},
                          Case{1632, {22, 70}}}) {
        EXPECT_EQ(pairunroll::index_pair(c.a), c.pair) << c.a;
    }
}

TEST(RowView, ReachesTheSameIntsAsTheFlatBlock) {
    std::array<int, element_count> cells{};
    const pairunroll::RowView marray(cells);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Compares addresses, because all the cells hold 0 and equal values would prove
            // nothing.
            ASSERT_EQ(&marray[i][j], &cells[static_cast<std::size_t>(i * columns + j)]);
        }
    }
}

}  // namespace
