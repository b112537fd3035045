#include "scaled_rigid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "demo/random.hpp"

namespace {

using demo::HomPoint2;
using std::numbers::pi;

TEST(SegmentAngle, EachQuadrantAndTheAxes) {
    struct Case {
        const char* what;
        HomPoint2 to;  // from (1, 1)
        double angle;
    };
    const Case cases[] = {
        {"first quadrant", {2, 2, 1}, pi / 4},
        {"second quadrant", {0, 2, 1}, 3 * pi / 4},
        {"third quadrant", {0, 0, 1}, 5 * pi / 4},
        {"fourth quadrant", {2, 0, 1}, 7 * pi / 4},
        {"straight right", {3, 1, 1}, 0},
        {"straight up", {1, 4, 1}, pi / 2},
        {"straight left", {-2, 1, 1}, pi},
        {"straight down", {1, -1, 1}, 3 * pi / 2},
        {"steep, second quadrant", {0.5, 1 + std::sqrt(3.0) / 2, 1}, 2 * pi / 3},
    };
    const HomPoint2 from = {1, 1, 1};
    for (const Case& c : cases) {
        EXPECT_NEAR(pairalign::segment_angle(from, c.to), c.angle, 1e-12) << c.what;
    }
    // The axes take exact values: the arctangent of an infinite quotient is π/2 itself.
    EXPECT_EQ(pairalign::segment_angle(from, {1, 4, 1}), pi / 2);
    EXPECT_EQ(pairalign::segment_angle(from, {1, -1, 1}), 2 * pi - pi / 2);
    EXPECT_EQ(pairalign::segment_angle(from, {-2, 1, 1}), pi);
}

TEST(ScaledRigid, CarriesEachEndpointOntoItsTarget) {
    struct Case {
        const char* what;
        HomPoint2 p1, p2, q1, q2;
    };
    const Case cases[] = {
        {"same segment", {0.2, 0.3, 1}, {0.7, 0.1, 1}, {0.2, 0.3, 1}, {0.7, 0.1, 1}},
        {"turn and shrink", {0, 0, 1}, {1, 0, 1}, {0.5, 0.5, 1}, {0.5, 0.75, 1}},
        {"negative turn", {0.1, 0.9, 1}, {0.9, 0.05, 1}, {0.9, 0.1, 1}, {0.8, 0.2, 1}},
        {"shorter onto longer", {0.4, 0.4, 1}, {0.45, 0.42, 1}, {0.0, 1.0, 1}, {1.0, 0.0, 1}},
        {"reversed", {0.1, 0.1, 1}, {0.9, 0.4, 1}, {0.9, 0.4, 1}, {0.1, 0.1, 1}},
        {"vertical onto straight left", {0.3, 0.2, 1}, {0.3, 0.9, 1}, {0.6, 0.5, 1}, {0.1, 0.5, 1}},
        {"pairalign's segments (seed 1234)",
         {4068 / 32767.0, 213 / 32767.0, 1},
         {12761 / 32767.0, 8758 / 32767.0, 1},
         {23056 / 32767.0, 7717 / 32767.0, 1},
         {15274 / 32767.0, 24508 / 32767.0, 1}},
    };
    for (const Case& c : cases) {
        demo::Matrix3 m{};
        pairalign::scaled_rigid_from_segments(c.p1, c.p2, c.q1, c.q2, m);
        const HomPoint2 a = pairalign::apply_transform(c.p1, m);
        const HomPoint2 b = pairalign::apply_transform(c.p2, m);
        EXPECT_NEAR(a.x, c.q1.x, 1e-12) << c.what;
        EXPECT_NEAR(a.y, c.q1.y, 1e-12) << c.what;
        EXPECT_NEAR(b.x, c.q2.x, 1e-12) << c.what;
        EXPECT_NEAR(b.y, c.q2.y, 1e-12) << c.what;
        EXPECT_EQ(a.w, 1) << c.what;
        // A rotation block, and the ratio of lengths |p1p2| / |q1q2| kept as the third row.
        EXPECT_NEAR(m[0] * m[0] + m[3] * m[3], 1, 1e-12) << c.what;
        EXPECT_EQ(m[0], m[4]) << c.what;
        EXPECT_EQ(m[1], -m[3]) << c.what;
        EXPECT_EQ(m[6], 0) << c.what;
        EXPECT_EQ(m[7], 0) << c.what;
        // The matrix from its meaning: a turn by the angle from direction p1p2 to direction q1q2,
        // the ratio of lengths |p1p2| / |q1q2| kept as the third row, and the translation that
        // sends p1 to that ratio times q1, which the division by the third coordinate makes q1.
        const double turn = std::atan2(c.q2.y - c.q1.y, c.q2.x - c.q1.x) -
                            std::atan2(c.p2.y - c.p1.y, c.p2.x - c.p1.x);
        const double cos_turn = std::cos(turn);
        const double sin_turn = std::sin(turn);
        const double ratio = std::hypot(c.p2.x - c.p1.x, c.p2.y - c.p1.y) /
                             std::hypot(c.q2.x - c.q1.x, c.q2.y - c.q1.y);
        EXPECT_NEAR(m[0], cos_turn, 1e-12) << c.what;
        EXPECT_NEAR(m[3], sin_turn, 1e-12) << c.what;
        EXPECT_NEAR(m[2], ratio * c.q1.x - (cos_turn * c.p1.x - sin_turn * c.p1.y), 1e-12)
            << c.what;
        EXPECT_NEAR(m[5], ratio * c.q1.y - (sin_turn * c.p1.x + cos_turn * c.p1.y), 1e-12)
            << c.what;
        EXPECT_NEAR(m[8], ratio, 1e-12) << c.what;
    }
}

TEST(ScaledRigid, MapsOtherPointsRigidlyWithTheScale) {
    // The unit segment along x onto a segment of length 2 pointing up: a quarter turn, then twice
    // the size. (1, 1) turns to (−1, 1), doubles to (−2, 2) and moves by q1 = (5, 5).
    demo::Matrix3 m{};
    pairalign::scaled_rigid_from_segments({0, 0, 1}, {1, 0, 1}, {5, 5, 1}, {5, 7, 1}, m);
    EXPECT_DOUBLE_EQ(m[8], 0.5);
    const HomPoint2 p = pairalign::apply_transform({1, 1, 1}, m);
    EXPECT_NEAR(p.x, 3, 1e-12);
    EXPECT_NEAR(p.y, 7, 1e-12);
}

TEST(RandomHomPoint, DrawsXThenYFromTheUnitSquare) {
    // Seeded with 99, the generator's first two draws are 361 and 23235.
    demo::srand(99);
    const HomPoint2 p = pairalign::random_hom_point();
    EXPECT_EQ(p.x, 361 / 32767.0);
    EXPECT_EQ(p.y, 23235 / 32767.0);
    EXPECT_EQ(p.w, 1);
}

}  // namespace
