#include "map_projection.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "coordinate_picture.hpp"
#include "demo/ppm.hpp"

namespace {

using globefold::LatLongMap;
using globefold::MapProjection;
using globefold::spherical_size;
using globefold::SphericalMap;
using lumenfold_test::Position;
constexpr double pi = std::numbers::pi;

struct Angles {
    bool on_map;
    double theta, phi;
};

Angles ball_angles(double x, double y) {
    const SphericalMap ball(spherical_size, spherical_size);
    Angles a{false, 9, 9};
    a.on_map = ball.to_angles(x, y, a.theta, a.phi);
    return a;
}

TEST(SphericalMap, CornersAreOutsideTheBall) {
    for (const auto& [x, y] : {std::pair{0, 0}, {511, 0}, {0, 511}, {511, 511}, {40, 40}}) {
        const Angles a = ball_angles(x, y);
        EXPECT_FALSE(a.on_map) << x << "," << y;
        EXPECT_EQ(a.theta, 0);
        EXPECT_EQ(a.phi, 0);
    }
}

TEST(SphericalMap, CentrePixelLooksStraightBack) {
    // At (256, 256) u = v = 1/1024; the reflected ray turns by about 2u = 1/512 each way.
    const Angles a = ball_angles(256, 256);
    EXPECT_TRUE(a.on_map);
    EXPECT_NEAR(a.theta, 1.0 / 512, 1e-8);
    EXPECT_NEAR(a.phi, 1.0 / 512, 1e-8);
}

TEST(SphericalMap, RimLooksAtTheSeamBehind) {
    // The leftmost and rightmost disc pixels of the middle row reflect rays pointing almost
    // straight away from the viewer: longitude close to −π on the left, +π on the right.
    const Angles left = ball_angles(0, 256);
    const Angles right = ball_angles(511, 256);
    ASSERT_TRUE(left.on_map);
    ASSERT_TRUE(right.on_map);
    EXPECT_LT(left.theta, -pi + 0.1);
    EXPECT_GT(right.theta, pi - 0.2);
    EXPECT_NEAR(left.phi, 0, 0.01);
    EXPECT_NEAR(right.phi, 0, 0.01);
}

TEST(LatLongMap, AnglesAndPixelsConvertBothWays) {
    const LatLongMap map(1000, 500);
    double theta = 0;
    double phi = 0;
    EXPECT_TRUE(map.to_angles(0, 0, theta, phi));
    EXPECT_EQ(theta, -pi);
    EXPECT_EQ(phi, -pi / 2);
    EXPECT_TRUE(map.to_angles(500, 250, theta, phi));
    EXPECT_EQ(theta, 0);
    EXPECT_EQ(phi, 0);

    struct Case {
        const char* what;
        double theta, phi, x, y;
    };
    const Case cases[] = {
        {"centre", 0, 0, 500, 250},
        {"a turn too far east", 3 * pi / 2, 0, 250, 250},
        {"a turn too far west", -3 * pi / 2, 0.25 * pi, 750, 375},
        {"+π wraps to −π", pi, 0, 0, 250},
        {"across the lower pole", 3 * pi / 2, 0.6 * pi, 750, 450},
        {"across the upper pole", 0, -0.7 * pi, 0, 100},
        {"the lower pole itself", pi / 2, pi / 2, 750, 500},
    };
    for (const Case& c : cases) {
        double x = -1;
        double y = -1;
        EXPECT_TRUE(map.to_pixel(c.theta, c.phi, x, y)) << c.what;
        EXPECT_NEAR(x, c.x, 1e-9) << c.what;
        EXPECT_NEAR(y, c.y, 1e-9) << c.what;
    }
}

TEST(MapProjection, ConversionsThatDoNotExistFail) {
    const MapProjection none(10, 10);
    const SphericalMap ball(10, 10);
    double a = 5;
    double b = 5;
    EXPECT_FALSE(none.to_angles(1, 1, a, b));
    EXPECT_FALSE(none.to_pixel(0, 0, a, b));
    EXPECT_FALSE(ball.to_pixel(0, 0, a, b));
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 5);
}

// The spherical map of a width × height lat-long picture, every byte first set to 77.
class Spherical {
  public:
    Spherical(const std::vector<std::uint8_t>& in, int width, int height)
        : out_(demo::picture_bytes(spherical_size, spherical_size), 77) {
        globefold::latlong_to_spherical(in.data(), width, height, out_.data());
    }
    const std::uint8_t* at(int j, int i) const { return view().at(j, i); }
    demo::ConstPictureView view() const { return {out_.data(), spherical_size, spherical_size}; }
    const std::vector<std::uint8_t>& bytes() const { return out_; }

  private:
    std::vector<std::uint8_t> out_;
};

TEST(LatLongToSpherical, CentreSamplesTheMiddleOfTheMap) {
    // Each lat-long pixel names its column and row. The centre sample lands at about
    // (32 + 64 / 512 / 2π, 16 + 32 / 512 / π), so its pixel is (32, 16).
    constexpr int width = 64;
    constexpr int height = 32;
    const Spherical out(lumenfold_test::coordinate_picture(width, height), width, height);
    EXPECT_EQ(lumenfold_test::sampled_position(out.view(), 256, 256), (Position{32, 16}));
    for (const auto& [j, i] : {std::pair{0, 0}, {511, 0}, {0, 511}, {511, 511}}) {
        EXPECT_EQ(lumenfold_test::sampled_position(out.view(), j, i), lumenfold_test::white)
            << j << "," << i;
    }
}

TEST(LatLongToSpherical, MapsOfAnyShapeFillEveryPixel) {
    // A one-colour map: every output pixel is white outside the ball, and inside it the map's
    // colour, or black where a position rounds onto the map's far edge. None keeps the 77 the
    // buffer started with.
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{1, 1}, Case{1, 300}, Case{3000, 1}, Case{2, 2}}) {
        std::vector<std::uint8_t> in(demo::picture_bytes(c.width, c.height));
        for (std::size_t k = 0; k < in.size(); k += 3) {
            in[k] = 10;
            in[k + 1] = 20;
            in[k + 2] = 30;
        }
        const Spherical out(in, c.width, c.height);
        for (int i = 0; i < spherical_size; ++i) {
            for (int j = 0; j < spherical_size; ++j) {
                const std::uint8_t* p = out.at(j, i);
                const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
                const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
                const bool map = p[0] == 10 && p[1] == 20 && p[2] == 30;
                ASSERT_TRUE(white || black || map)
                    << c.width << "x" << c.height << " at " << j << "," << i;
            }
        }
        EXPECT_EQ(out.at(256, 256)[0], 10) << c.width << "x" << c.height;
        EXPECT_EQ(out.at(0, 0)[0], 255) << c.width << "x" << c.height;
    }
}

TEST(LatLongToSpherical, EmptyMapLeavesTheBallBlack) {
    const Spherical out({}, 0, 0);
    EXPECT_TRUE(std::all_of(out.bytes().begin(), out.bytes().end(),
                            [](std::uint8_t b) { return b == 0 || b == 255; }));
    EXPECT_EQ(out.at(256, 256)[0], 0);
    EXPECT_EQ(out.at(0, 0)[0], 255);
}

}  // namespace
