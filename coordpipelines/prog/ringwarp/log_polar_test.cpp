#include "log_polar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "coordinate_picture.hpp"
#include "demo/ppm.hpp"

namespace {

using lumenfold_test::black;
using lumenfold_test::coordinate_picture;
using lumenfold_test::Position;

class LogPolar {
  public:
    LogPolar(int width, int height) : width_(width), out_(demo::picture_bytes(width, height), 77) {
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
    // Row 448 is the circle ρ = ln 256 × 448 / 512 = ln 128, e^ρ = 128 with std::exp; column 384
    // the ray θ = π/2 (sin θ = 1 in double): y = 256 + 128. A power of a rounded e would give
    // 127.9999999 and row 383.
    EXPECT_EQ(result.sampled(384, 448), (Position{256, 384}));
}

TEST(LogPolar, WidePictureShowsBlackWhereRaysLeaveIt) {
    // ρmax = ln 320: the rays up and down leave the 480 rows beyond radius 240.
    const LogPolar result(640, 480);
    EXPECT_EQ(result.sampled(160, 479), black);  // θ = −π/2, radius near 320
    // θ = 0, radius 320^(479/480) ≈ 316.2: x = 636 (the nearer midpoint, ln 319, gives 635).
    EXPECT_EQ(result.sampled(320, 479), (Position{636, 240}));
    // Standing on end, ρmax comes from the vertical midpoints: θ = π/2, radius
    // 320^(639/640) ≈ 317.2 gives y = 637 (ln 319 would give 636).
    const LogPolar tall(480, 640);
    EXPECT_EQ(tall.sampled(360, 639), (Position{240, 637}));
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

TEST(LogPolar, NarrowPicturesWorkedByHand) {
    // 9 × 1: centre (4, 0) (4.5 and 0.5 truncated), ρmax = ln 4, one row of radius 1. The rays
    // of columns 1 to 4 point up (sin θ < 0) to row -1; columns 5 to 8 (θ = 0.35, 1.05, 1.75,
    // 2.44) land at x = 4 + cos θ = 4.94, 4.5, 3.83, 3.23 in row 0.
    const LogPolar row(9, 1);
    const Position expected_row[9] = {black,  black,  black,  black, black,
                                      {4, 0}, {4, 0}, {3, 0}, {3, 0}};
    for (int j = 0; j < 9; ++j) EXPECT_EQ(row.sampled(j, 0), expected_row[j]) << j;

    // 2 × 8: centre (1, 4), ρmax = ln 4. Column 1 (θ = 0) reaches x ≥ 2; column 0 reaches
    // x = 1 − r with r in [1, 4), whose floor is below 0 (truncation would give column 0).
    const LogPolar strip(2, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(strip.sampled(0, i), black) << i;
        EXPECT_EQ(strip.sampled(1, i), black) << i;
    }

    // 8 × 8: centre (4, 4), ρmax = ln 4. Column 0 is θ = −3.14159265: cos θ = −1, sin θ ≈ −3.6e-9,
    // so rows 1 to 3 (radius 1.19 to 1.68) sample x = 2 and y just below 4, row 3. With the full
    // π, sin θ ≈ −1.2e-16 would vanish against 4 and give row 4.
    const LogPolar square(8, 8);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(square.sampled(0, i), (Position{2, 3})) << i;

    // 9 × 9: centre (4, 4) and every edge midpoint 4 away (the last column is 8, not 9), so
    // ρmax = ln 4. Row 4, column 0: radius 4^(4/9) ≈ 1.85, x = floor(4 − 1.85) = 2, row 3.
    EXPECT_EQ(LogPolar(9, 9).sampled(0, 4), (Position{2, 3}));
}

TEST(LogPolar, OnePositionWideAndOnePositionPictures) {
    // Width 1: the centre column is 0, every ray points left out of the picture.
    const LogPolar column(1, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(column.sampled(0, i), black) << i;
    const LogPolar dot(1, 1);
    EXPECT_EQ(dot.sampled(0, 0), black);
}

}  // namespace
