#include "log_polar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "coordinate_picture.hpp"

namespace {

using lumenfold_test::black;
using lumenfold_test::coordinate_picture;
using lumenfold_test::Position;

class LogPolar {
  public:
    LogPolar(int width, int height)
        : width_(width), out_(static_cast<std::size_t>(width) * 3 * height, 77) {
        const auto in = coordinate_picture(width, height);
        ringwarp::log_polar(in.data(), width, height, out_.data());
    }
    Position sampled(int j, int i) const {
        return lumenfold_test::sampled_position(out_, width_, j, i);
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
            const Position p = result.sampled(j, i);
            ASSERT_NE(p, black) << j << "," << i;
            if (i == 0) {
                EXPECT_LE(std::abs(p.x - 256), 1) << j;
                EXPECT_LE(std::abs(p.y - 256), 1) << j;
            }
        }
    }
    // Column 256 is the ray toward growing x: row 0 is radius 1, the last row radius
    // 256^(511/512) ≈ 253.2.
    EXPECT_EQ(result.sampled(256, 0), (Position{257, 256}));
    EXPECT_EQ(result.sampled(256, 511), (Position{509, 256}));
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
    EXPECT_EQ(result.sampled(1, 0), (Position{2, 1}));  // θ = −π/2, radius 1: one row up
    EXPECT_EQ(result.sampled(2, 0), (Position{3, 2}));  // θ = 0, radius 1
    EXPECT_EQ(result.sampled(0, 1), (Position{0, 1}));  // θ = −π, radius 2^(1/4)
}

TEST(LogPolar, OnePositionWideAndOnePositionPictures) {
    // Width 1: the centre column is 0, every ray points left out of the picture.
    const LogPolar column(1, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(column.sampled(0, i), black) << i;
    const LogPolar dot(1, 1);
    EXPECT_EQ(dot.sampled(0, 0), black);
}

}  // namespace
