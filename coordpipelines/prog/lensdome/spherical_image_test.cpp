#include "spherical_image.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "coordinate_picture.hpp"

namespace {

using lumenfold_test::black;
using lumenfold_test::coordinate_picture;
using lumenfold_test::Position;

std::string printed(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

TEST(RayAngles, LongitudeAndLatitudeOfRays) {
    struct Case {
        double x, y, z, theta, phi;
    };
    const double q = std::atan(1.0);  // 45 degrees
    for (const Case& c :
         {Case{0, 0, 1, 0, 0}, Case{1, 0, 1, q, 0}, Case{-1, 0, 1, -q, 0}, Case{0, 1, 1, 0, q},
          Case{0, -1, 1, 0, -q}, Case{1, 1, 0, 2 * q, q}, Case{3, 5, 4, std::atan2(3, 4), q}}) {
        double theta = 9;
        double phi = 9;
        lensdome::ray_angles(c.x, c.y, c.z, theta, phi);
        EXPECT_NEAR(theta, c.theta, 1e-15) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(phi, c.phi, 1e-15) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(FocalLength, HalfWidthOverTanOfSixtyDegrees) {
    // f = 256 / tan 60° = 256 / √3 ≈ 147.8017 for a 512-pixel-wide picture.
    EXPECT_EQ(printed(lensdome::focal_length(512)), "147.802");
    EXPECT_NEAR(lensdome::focal_length(512), 256 / std::sqrt(3.0), 1e-5);
    EXPECT_NEAR(lensdome::focal_length(6), 3 / std::sqrt(3.0), 1e-7);
}

TEST(AngleRanges, SquarePictureSpansSixtyDegreesEachWay) {
    const auto r = lensdome::angle_ranges(512, 512, lensdome::focal_length(512));
    EXPECT_EQ(printed(lensdome::degrees(r.phi_min)), "-60");
    EXPECT_EQ(printed(lensdome::degrees(r.phi_max)), "60");
    EXPECT_EQ(printed(lensdome::degrees(r.theta_min)), "-60");
    EXPECT_EQ(printed(lensdome::degrees(r.theta_max)), "60");
    EXPECT_EQ(r.phi_min, -r.phi_max);
    EXPECT_EQ(r.theta_min, -r.theta_max);
}

TEST(AngleRanges, WidePictureCoversLessLatitude) {
    // 6 × 3: cx = 3, cy = 1, f = √3, so φ reaches atan(1 / √3) = 30°.
    const auto r = lensdome::angle_ranges(6, 3, lensdome::focal_length(6));
    EXPECT_EQ(printed(lensdome::degrees(r.phi_min)), "-30");
    EXPECT_EQ(printed(lensdome::degrees(r.phi_max)), "30");
    EXPECT_EQ(printed(lensdome::degrees(r.theta_max)), "60");
}

class SphericalImage {
  public:
    SphericalImage(int width, int height)
        : width_(width), height_(height), out_(demo::picture_bytes(width, height), 77) {
        const auto camera = coordinate_picture(width, height);
        const double f = lensdome::focal_length(width);
        lensdome::spherical_image(camera.data(), width, height, f,
                                  lensdome::angle_ranges(width, height, f), out_.data());
    }
    // Where output pixel (j, i) sampled; fails the test for a byte that was never written.
    Position sampled(int j, int i) const {
        const demo::ConstPictureView out(out_.data(), width_, height_);
        const Position position = lumenfold_test::sampled_position(out, j, i);
        const std::uint8_t blue = out.at(j, i)[2];
        if (position != black) {
            EXPECT_EQ(blue & 128, 128) << "unset pixel " << j << "," << i;
        }
        return position;
    }

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> out_;
};

TEST(SphericalImage, WorkedPositionsOfA512Square) {
    const SphericalImage image(512, 512);
    struct Case {
        int j, i;
        Position camera;
    };
    // Column 384 looks 30° right: X = f tan 30° = 256 / 3 ≈ 85.33, truncated to 85; column 128
    // looks 30° left, and truncation toward zero gives 256 − 85. On row 384 (30° down) the
    // vertical offset is √(X² + f²) tan 30°: 85.33 at the centre column but ≈ 98.53 at
    // column 384, so a row of constant latitude bends away from the camera's straight rows.
    for (const Case& c :
         {Case{256, 256, {256, 256}}, Case{384, 256, {341, 256}}, Case{128, 256, {171, 256}},
          Case{256, 384, {256, 341}}, Case{384, 384, {341, 354}}, Case{128, 128, {171, 158}},
          Case{256, 0, {256, 0}}, Case{0, 0, black}, Case{511, 0, black}, Case{0, 511, black},
          Case{511, 511, black}}) {
        EXPECT_EQ(image.sampled(c.j, c.i), c.camera) << c.j << "," << c.i;
    }
}

TEST(SphericalImage, EveryPositionWrittenAndTheCentreRowSamplesTheCentreRow) {
    const SphericalImage image(512, 512);
    int previous = -1;
    for (int i = 0; i < 512; ++i) {
        for (int j = 0; j < 512; ++j) image.sampled(j, i);
    }
    // Along the horizon the sampled column only grows, from the left edge to the right one.
    for (int j = 0; j < 512; ++j) {
        const Position p = image.sampled(j, 256);
        ASSERT_NE(p, black) << j;
        EXPECT_EQ(p.y, 256) << j;
        EXPECT_GE(p.x, previous) << j;
        previous = p.x;
    }
    EXPECT_LE(image.sampled(0, 256).x, 1);
    EXPECT_GE(image.sampled(511, 256).x, 505);
}

TEST(SphericalImage, TinyAndOddSizedPictures) {
    // One pixel: every angle is 0 and the pixel maps onto itself.
    EXPECT_EQ(SphericalImage(1, 1).sampled(0, 0), (Position{0, 0}));
    // One column of 7 rows: θ stays 0, f = 1 / (2 tan 60°) ≈ 0.289 and φ spans ±atan(3 / f) ≈
    // ±84.5°. Rows 1 to 6 look at most 60.4° off the horizon, where Y = f tan φ lies within
    // ±0.51: truncation toward zero sends them all to the centre row 3 (a floor would send the
    // upper rows 1 to 3 to row 2).
    const SphericalImage column(1, 7);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(column.sampled(0, i), (Position{0, 3})) << i;
    // Odd sides: every byte is still written.
    const SphericalImage odd(9, 5);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 9; ++j) odd.sampled(j, i);
    }
}

}  // namespace
