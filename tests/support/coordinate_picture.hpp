// A test picture whose every pixel names its own position, so that a resampled result says
// where each of its pixels was taken from. Red and green hold the low bytes of x and y, blue
// their high bits with bit 7 set, so no pixel of the picture is black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumenfold_test {

struct Position {
    int x = 0;
    int y = 0;
    bool operator==(const Position&) const = default;
};

// What a black pixel (a position outside the picture) reads as.
inline constexpr Position black = {-1, -1};

inline std::vector<std::uint8_t> coordinate_picture(int width, int height) {
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(width) * 3 * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &picture[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(x & 255);
            p[1] = static_cast<std::uint8_t>(y & 255);
            p[2] = static_cast<std::uint8_t>(128 | (x >> 8) | (y >> 8) << 3);
        }
    }
    return picture;
}

// The position that pixel (x, y) of a width-wide result names, or black.
inline Position sampled_position(const std::vector<std::uint8_t>& result, int width, int x, int y) {
    const std::uint8_t* p = &result[(static_cast<std::size_t>(y) * width + x) * 3];
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) return black;
    return {p[0] | (p[2] & 7) << 8, p[1] | (p[2] >> 3 & 7) << 8};
}

}  // namespace lumenfold_test
