/*
 * Converts between a four-dimensional index and its row-major position through a stride table,
 * which make_stride_table must fill first; neither conversion checks its range.
 */
#include "stride_index.hpp"

namespace gridunroll {

StrideTable make_stride_table(const Index4& extents) {
    StrideTable table{};
    table.stride[dimension_count - 1] = 1;
    for (int d = dimension_count - 2; d >= 0; --d) {
        table.stride[d] = extents[d + 1] * table.stride[d + 1];
    }
    table.element_count = extents[0] * table.stride[0];
    return table;
}

int linear_index(const Index4& index, const StrideTable& table) {
    int n = 0;
    for (int d = 0; d < dimension_count; ++d) n += index[d] * table.stride[d];
    return n;
}

Index4 multi_index(int n, const StrideTable& table) {
    Index4 index{};
    for (int d = 0; d < dimension_count; ++d) {
        // For n = 2015 the quotients are 0, 7, 20 and 11, with remainders 2015, 251 and 11 on the
        // way.
        index[d] = n / table.stride[d];
        n -= index[d] * table.stride[d];
    }
    return index;
}

}  // namespace gridunroll
