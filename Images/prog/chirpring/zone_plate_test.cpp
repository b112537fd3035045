#include "zone_plate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "demo/ppm.hpp"

namespace {

class ZonePlate {
  public:
    // The bytes start as `fill`, so that two fills show any byte the plate never writes.
    ZonePlate(int width, int height, std::uint8_t fill = 77)
        : width_(width), height_(height), bytes_(demo::picture_bytes(width, height), fill) {
        chirpring::zone_plate(bytes_.data(), width, height);
    }
    // The grey level of pixel (x, y); fails the test where the three bytes differ.
    int grey(int x, int y) const {
        const std::uint8_t* p = demo::ConstPictureView(bytes_.data(), width_, height_).at(x, y);
        EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << "," << y;
        return p[0];
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> bytes_;
};

TEST(ZoneValue, SineOfTheWidenedSquaredRadius) {
    EXPECT_EQ(chirpring::zone_value(0), 0);
    EXPECT_EQ(chirpring::zone_value(2048), -0.31305701279012343);
    // The float argument is widened, not re-read as the decimal it approximates: 0.1f is
    // 0.10000000149011612, whose sine is 0.0998334181294999, where sin 0.1 = 0.09983341664682815.
    EXPECT_EQ(chirpring::zone_value(0.1f), 0.0998334181294999);
    EXPECT_NE(chirpring::zone_value(0.1f), 0.09983341664682815);
}

TEST(ZonePlate, CentreCornerAndRange) {
    const ZonePlate plate(512, 512);
    EXPECT_EQ(plate.grey(256, 256), 127);  // s = 0: 127.5 truncated
    // (0, 0): u = v = −32, s = 2048, sin 2048 ≈ −0.3131, (1 − 0.3131) × 127.5 ≈ 87.6.
    EXPECT_EQ(plate.grey(0, 0), 87);
    // The first crest, s = π / 2, lies 8 √(π / 2) ≈ 10.03 pixels from the centre; pixel 266 of
    // the centre row has s = 100 / 64 = 1.5625, sin ≈ 0.99996, level 254.99 truncated.
    EXPECT_EQ(plate.grey(266, 256), 254);
    int lowest = 255;
    int highest = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            lowest = std::min(lowest, plate.grey(x, y));
            highest = std::max(highest, plate.grey(x, y));
        }
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 254);
}

TEST(ZonePlate, SymmetricAboutTheCentreAndTheDiagonal) {
    const ZonePlate plate(512, 512);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            if (x > 0) {
                ASSERT_EQ(plate.grey(x, y), plate.grey(512 - x, y)) << x << "," << y;
            }
            if (y > 0) {
                ASSERT_EQ(plate.grey(x, y), plate.grey(x, 512 - y)) << x << "," << y;
            }
            ASSERT_EQ(plate.grey(x, y), plate.grey(y, x)) << x << "," << y;
        }
    }
}

TEST(ZonePlate, OffsetsAndPhaseAreSinglePrecision) {
    // 100 × 100, pixel (10, 49): u = −25.6 and v = −0.64 as floats give s = 655.76965... and the
    // level 220.99994, truncated to 220; the same steps in double give s = 655.7696 and 221.
    EXPECT_EQ(ZonePlate(100, 100).grey(10, 49), 220);
    // Pixel (7, 11): float s = 1380.3519..., level 9.0029 (double: 1380.352, 8.9996).
    EXPECT_EQ(ZonePlate(100, 100).grey(7, 11), 9);
}

TEST(ZonePlate, EveryByteWrittenForOddAndTinySizes) {
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 5}, std::pair{7, 2}}) {
        const ZonePlate plate(width, height, 0);
        EXPECT_EQ(plate.bytes(), ZonePlate(width, height, 255).bytes()) << width << "×" << height;
        EXPECT_EQ(plate.grey(width / 2, height / 2), 127) << width << "×" << height;
    }
}

}  // namespace
