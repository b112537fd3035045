// A test picture whose every pixel names its own position, so that a resampled result says
// where each of its pixels was taken from. Red and green hold the low bytes of x and y, blue
// their high bits with bit 7 set, so no pixel of the picture is black; positions up to 2047
// each way are named.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

#include "demo/ppm.hpp"

namespace lumenfold_test {

struct Position {
    int x = 0;
    int y = 0;
    bool operator==(const Position&) const = default;
};

// Shown as (x, y) when a test fails.
inline std::ostream& operator<<(std::ostream& out, const Position& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

// What a black pixel (a position outside the picture) reads as.
inline constexpr Position black = {-1, -1};
// What a white pixel reads as; no pixel of a coordinate picture is white.
inline constexpr Position white = {2047, 2047};

inline std::vector<std::uint8_t> coordinate_picture(int width, int height) {
    std::vector<std::uint8_t> picture(demo::picture_bytes(width, height));
    const demo::PictureView view{picture.data(), width, height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = view.at(x, y);
            p[0] = static_cast<std::uint8_t>(x & 255);
            p[1] = static_cast<std::uint8_t>(y & 255);
            p[2] = static_cast<std::uint8_t>(128 | (x >> 8) | (y >> 8) << 3);
        }
    }
    return picture;
}

// The position that pixel (x, y) of a result names, or black.
inline Position sampled_position(demo::ConstPictureView result, int x, int y) {
    const std::uint8_t* p = result.at(x, y);
    if (p[0] == 0 && p[1] == 0 && p[2] == 0) return black;
    return {p[0] | (p[2] & 7) << 8, p[1] | (p[2] >> 3 & 7) << 8};
}

// The same for a width-wide result held in a vector.
inline Position sampled_position(const std::vector<std::uint8_t>& result, int width, int x, int y) {
    const int height = static_cast<int>(result.size() / 3 / width);
    return sampled_position(demo::ConstPictureView(result.data(), width, height), x, y);
}

// A coordinate picture written as a PPM file, for a program to read; false if it was not.
inline bool write_coordinate_picture(const std::filesystem::path& file, int width, int height) {
    return demo::write_ppm(coordinate_picture(width, height).data(), width, height, file.c_str());
}

// A named pixel (x, y) of a resampled result and the input position it must show.
struct Landmark {
    const char* what;
    int x, y;
    Position from;
};

// A program's output picture read back, to ask where its pixels were taken from.
class SampledPicture {
  public:
    explicit SampledPicture(const std::filesystem::path& file)
        : pixels_(demo::read_ppm(file.c_str(), width, height)) {}

    bool loaded() const { return pixels_ != nullptr; }
    Position at(int x, int y) const {
        return sampled_position(demo::ConstPictureView(pixels_.get(), width, height), x, y);
    }

    int width = 0;
    int height = 0;

  private:
    demo::PixelBuffer pixels_;
};

// Expects `file` to be a width × height picture in which each landmark shows its position.
inline void expect_landmarks(const std::filesystem::path& file, int width, int height,
                             std::initializer_list<Landmark> landmarks) {
    const SampledPicture out(file);
    ASSERT_TRUE(out.loaded()) << file;
    ASSERT_EQ(out.width, width) << file;
    ASSERT_EQ(out.height, height) << file;
    for (const Landmark& m : landmarks) EXPECT_EQ(out.at(m.x, m.y), m.from) << m.what;
}

}  // namespace lumenfold_test
