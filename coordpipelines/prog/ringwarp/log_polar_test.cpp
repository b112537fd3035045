#include "log_polar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct Pixel {
    int x, y;
    bool operator==(const Pixel&) const = default;
};
constexpr Pixel black = {-1, -1};

// A picture whose every pixel names its own position, so the output says where it sampled.
std::vector<std::uint8_t> coordinate_picture(int width, int height) {
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(width) * 3 * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &picture[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = static_cast<std::uint8_t>(x & 255);
            p[1] = static_cast<std::uint8_t>(y & 255);
            p[2] = static_cast<std::uint8_t>(128 | (x >> 8) | (y >> 8) << 3);  // never 0
        }
    }
    return picture;
}

class LogPolar {
  public:
    LogPolar(int width, int height)
        : width_(width), out_(static_cast<std::size_t>(width) * 3 * height, 77) {
        const auto in = coordinate_picture(width, height);
        ringwarp::log_polar(in.data(), width, height, out_.data());
    }
    Pixel sampled(int j, int i) const {
        const std::uint8_t* p = &out_[(static_cast<std::size_t>(i) * width_ + j) * 3];
        if (p[0] == 0 && p[1] == 0 && p[2] == 0) return black;
        return {p[0] | (p[2] & 7) << 8, p[1] | (p[2] >> 3 & 7) << 8};
    }

  private:
    int width_;
    std::vector<std::uint8_t> out_;
};

TEST(LogPolar, SquarePictureStaysInsideAndStartsAtTheCentre) {
    const LogPolar result(512, 512);
    EXPECT_EQ(result.sampled(0, 0), black);
    for (int i = 0; i < 512; ++i) {
        for (int j = 0; j < 512; ++j) {
            if (i == 0 && j == 0) continue;
            const Pixel p = result.sampled(j, i);
            ASSERT_NE(p, black) << j << "," << i;
            if (i == 0) {
                EXPECT_LE(std::abs(p.x - 256), 1) << j;
                EXPECT_LE(std::abs(p.y - 256), 1) << j;
            }
        }
    }
    // Column 256 is the ray toward growing x: row 0 is radius 1, the last row radius
    // 256^(511/512) ≈ 253.2.
    EXPECT_EQ(result.sampled(256, 0), (Pixel{257, 256}));
    EXPECT_EQ(result.sampled(256, 511), (Pixel{509, 256}));
}

TEST(LogPolar, WidePictureShowsBlackWhereRaysLeaveIt) {
    // ρmax = ln 320: the rays up and down leave the 480 rows beyond radius 240.
    const LogPolar result(640, 480);
    EXPECT_EQ(result.sampled(160, 479), black);  // θ = −π/2, radius near 320
    EXPECT_NE(result.sampled(320, 479), black);  // θ = 0 stays inside
}

TEST(LogPolar, TinyPictureWorkedByHand) {
    // 4 × 4: centre (2, 2), ρmax = ln 2. The eight-decimal π leaves sin θ slightly negative at
    // θ = −3.14159265, so the left ray samples row 1, not row 2.
    const LogPolar result(4, 4);
    EXPECT_EQ(result.sampled(0, 0), black);
    EXPECT_EQ(result.sampled(1, 0), (Pixel{2, 1}));  // θ = −π/2, radius 1: one row up
    EXPECT_EQ(result.sampled(2, 0), (Pixel{3, 2}));  // θ = 0, radius 1
    EXPECT_EQ(result.sampled(0, 1), (Pixel{0, 1}));  // θ = −π, radius 2^(1/4)
}

TEST(LogPolar, OnePixelWideAndOnePixelPictures) {
    // Width 1: the centre column is 0, every ray points left out of the picture.
    const LogPolar column(1, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(column.sampled(0, i), black) << i;
    const LogPolar dot(1, 1);
    EXPECT_EQ(dot.sampled(0, 0), black);
}

}  // namespace
