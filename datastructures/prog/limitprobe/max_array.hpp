#pragma once

#include <cstddef>
#include <limits>

namespace limitprobe {

// The largest of count values, the first one among equals; with no values, the lowest finite
// value of T. The start comes from the type's numeric limits, so one body serves every
// arithmetic type.
template <typename T>
T MaxArray(const T* values, std::size_t count) {
    T result = std::numeric_limits<T>::lowest();
    for (std::size_t i = 0; i < count; ++i) {
        if (values[i] > result) result = values[i];
    }
    return result;
}

}  // namespace limitprobe
