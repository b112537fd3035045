/*
 * Checks the quaternion routines against values worked out by hand or by an independent formula:
 * products, norm, inverse, turned points, matrices and the arc between two points on the sphere.
 * Most tests walk a table or a list of parameters and compare through expect_near. That helper
 * reports a mismatch without saying which case it came from, so the loops ask HasFailure() after
 * each case and stop with the case's label. Rotations are mostly judged by where they carry a
 * point, with turn applying the matrix.
 */
#include "demo/quaternion.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using demo::Point3;
using demo::Quaternion;

constexpr double pi = 3.14159265358979323846;

// Compares component by component, so q and −q differ here although they stand for the same
// rotation. A tolerance of 0 asks for equal values.
void expect_near(const Quaternion& actual, const Quaternion& expected, double tolerance) {
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void expect_near(const Point3& actual, const Point3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The 3 × 3 block of the matrix applied to p.
Point3 turn(const demo::RotationMatrix& m, Point3 p) {
    // Elements are stored by columns: row r of column c is m[4 * c + r]. Elements 12 to 14, the
    // translation column, are left out.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z,
            m[2] * p.x + m[6] * p.y + m[10] * p.z};
}

// With w = 0 and a unit v this is the half-turn about v, since cos(180° / 2) = 0.
Quaternion pure(Point3 v) {
    return {0, v.x, v.y, v.z};
}

TEST(QuatMultiply, HamiltonProductTable) {
    const Quaternion one = {1, 0, 0, 0};
    const Quaternion i = {0, 1, 0, 0};
    const Quaternion j = {0, 0, 1, 0};
    const Quaternion k = {0, 0, 0, 1};
    const Quaternion minus_one = {-1, 0, 0, 0};
    const Quaternion minus_i = {0, -1, 0, 0};
    const Quaternion minus_j = {0, 0, -1, 0};
    const Quaternion minus_k = {0, 0, 0, -1};
    struct Case {
        const char* what;
        Quaternion a, b, product;
    };
    // Both i j = k and j i = −k are listed because the product depends on the order of its
    // factors. In the general row, w = 1 · 5 − 2 · 6 − 3 · 7 − 4 · 8 = −60.
    const Case cases[] = {
        {"1 i", one, i, i},
        {"i 1", i, one, i},
        {"i i", i, i, minus_one},
        {"j j", j, j, minus_one},
        {"k k", k, k, minus_one},
        {"i j", i, j, k},
        {"j k", j, k, i},
        {"k i", k, i, j},
        {"j i", j, i, minus_k},
        {"k j", k, j, minus_i},
        {"i k", i, k, minus_j},
        // (1 + 2i + 3j + 4k)(5 + 6i + 7j + 8k), multiplied out by hand.
        {"general", {1, 2, 3, 4}, {5, 6, 7, 8}, {-60, 12, 30, 24}},
    };
    for (const Case& c : cases) {
        // The product replaces the first factor, so a copy is multiplied and the table stays as it
        // is.
        Quaternion a = c.a;
        demo::quat_multiply(a, c.b);
        // Small integers are exact in floating point, so no tolerance is needed.
        expect_near(a, c.product, 0);
        if (HasFailure()) FAIL() << c.what;
    }
}

TEST(QuatMultiply, SquaringInPlaceUsesTheOldValues) {
    // (1 + 2i + 3j + 4k)² = (1 − 4 − 9 − 16) + 2 · (2i + 3j + 4k).
    Quaternion q = {1, 2, 3, 4};
    // Both arguments are the same object. If w were stored before x was computed, x would come out
    // as 2 · (−28) · 2 = −112 and not 4.
    demo::quat_multiply(q, q);
    expect_near(q, {-28, 4, 6, 8}, 0);
}

TEST(QuatNormAndInverse, UnitInverseUndoesTheRotation) {
    // 1 + 4 + 4 + 16 = 25, so the norm is exactly 5 and the unit components are short decimals.
    Quaternion q = {1, 2, 2, 4};
    EXPECT_DOUBLE_EQ(demo::quat_norm(q), 5);
    demo::quat_normalize(q);
    expect_near(q, {0.2, 0.4, 0.4, 0.8}, 1e-15);

    Quaternion conjugate = q;
    demo::quat_conjugate(conjugate);
    expect_near(conjugate, {0.2, -0.4, -0.4, -0.8}, 0);

    // The inverse equals the conjugate just for norm 1, so q has to be normalised before this
    // step.
    Quaternion inverse = q;
    demo::quat_unit_inverse(inverse);
    Quaternion product = q;
    demo::quat_multiply(product, inverse);
    expect_near(product, {1, 0, 0, 0}, 1e-15);
}

TEST(QuatRotatePoint, RightHandedTurns) {
    struct Case {
        const char* what;
        Point3 v;
        double angle;
        Point3 axis, expected;
    };
    // cos 45° = sin 45° = √0.5, the coordinates after an eighth turn.
    const double r = std::sqrt(0.5);
    const Case cases[] = {
        {"x a quarter turn about z", {1, 0, 0}, pi / 2, {0, 0, 1}, {0, 1, 0}},
        {"y a quarter turn about x", {0, 1, 0}, pi / 2, {1, 0, 0}, {0, 0, 1}},
        {"z a quarter turn about y", {0, 0, 1}, pi / 2, {0, 1, 0}, {1, 0, 0}},
        {"x a quarter turn back about z", {1, 0, 0}, -pi / 2, {0, 0, 1}, {0, -1, 0}},
        {"x an eighth turn about z", {1, 0, 0}, pi / 4, {0, 0, 1}, {r, r, 0}},
        {"a point on the axis stays", {0, 0, 3}, 1.0, {0, 0, 1}, {0, 0, 3}},
        {"x a third turn about the diagonal",
         {1, 0, 0},
         2 * pi / 3,
         {1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = demo::quat_rotate_point(c.v, c.angle, c.axis);
        // The turned point comes back as the vector part of a quaternion, whose w must vanish.
        EXPECT_NEAR(q.w, 0, 1e-15) << c.what;
        expect_near({q.x, q.y, q.z}, c.expected, 1e-15);
        if (HasFailure()) FAIL() << c.what;
    }
}

TEST(QuatToMatrix, IdentityAndColumnMajorQuarterTurn) {
    const demo::RotationMatrix identity = demo::quat_to_matrix({1, 0, 0, 0});
    // Indices 0, 5, 10 and 15 are the diagonal of a 4 × 4 matrix.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(identity[k], k % 5 == 0 ? 1.0f : 0.0f) << k;

    // A quarter turn about z: column 0 (elements 0 to 2) is where x goes, (0, 1, 0).
    const double h = std::sqrt(0.5);
    // A quaternion holds half the angle: for 90°, w = cos 45° and z = sin 45°, both h.
    const demo::RotationMatrix m = demo::quat_to_matrix({h, 0, 0, h});
    const float expected[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(m[k], expected[k], 1e-7) << k;
}

TEST(QuatToMatrix, PureQuaternionGivesTheHalfTurnAboutItsVector) {
    // The half-turn about the unit v is 2 v vᵀ − I: it keeps v and reverses what is across it.
    const Point3 v = {1.0 / 3, 2.0 / 3, 2.0 / 3};
    const demo::RotationMatrix m = demo::quat_to_matrix(pure(v));
    const double c[3] = {v.x, v.y, v.z};
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            // For row = col = 0 this is 2 · 1/9 − 1 = −7/9.
            const double expected = 2 * c[row] * c[col] - (row == col ? 1 : 0);
            EXPECT_NEAR(m[4 * col + row], expected, 1e-6) << row << "," << col;
        }
    }
    expect_near(turn(m, v), v, 1e-6);
    // This point is perpendicular to v, 2/9 + 2/9 − 4/9 = 0, so the half-turn negates it.
    expect_near(turn(m, {2.0 / 3, 1.0 / 3, -2.0 / 3}), {-2.0 / 3, -1.0 / 3, 2.0 / 3}, 1e-6);
}

TEST(QuatInterpolate, ArcRunsFromPToQ) {
    const Point3 p = demo::sphere_point(0.3, 0.2);
    const Point3 q = demo::sphere_point(2.0, -0.6);
    // Both points have length 1, so their dot product is the cosine of the angle between them.
    const double angle = std::acos(p.x * q.x + p.y * q.y + p.z * q.z);
    struct Case {
        double t;
        Point3 expected;  // P turned towards Q by the angle θ·t, in the plane of P and Q
    };
    // The unit vector in the plane of P and Q, across P towards Q.
    const double along = p.x * q.x + p.y * q.y + p.z * q.z;
    // Taking away the part of Q along P leaves a vector of length sin θ. It must not be zero, so P
    // and Q here are neither equal nor opposite; the next test takes those cases.
    Point3 across = {q.x - along * p.x, q.y - along * p.y, q.z - along * p.z};
    const double n = std::sqrt(across.x * across.x + across.y * across.y + across.z * across.z);
    across = {across.x / n, across.y / n, across.z / n};
    // arc(0) is P and arc(1) is cos θ · P + sin θ · across, which is Q.
    auto arc = [&](double t) {
        const double c = std::cos(angle * t);
        const double s = std::sin(angle * t);
        return Point3{c * p.x + s * across.x, c * p.y + s * across.y, c * p.z + s * across.z};
    };
    for (const double t : {0.0, 0.25, 0.5, 1.0}) {
        const Quaternion v = demo::quat_interpolate(pure(p), pure(q), t);
        EXPECT_NEAR(demo::quat_norm(v), 1, 1e-12) << t;
        // A half-turn about a unit v at angle α from P carries P to 2α. To bring P to θ·t, v
        // itself lies θ·t / 2 from P, so at t = 1 it is halfway to Q and not Q; hence the check
        // through the matrix.
        expect_near(turn(demo::quat_to_matrix(v), p), arc(t), 1e-6);
        if (HasFailure()) FAIL() << "t = " << t;
    }
    // At t = 0 the weights are exactly 1 and 0.
    expect_near(demo::quat_interpolate(pure(p), pure(q), 0), pure(p), 1e-7);
}

TEST(QuatInterpolate, SameOrOppositePointsKeepTheArcAtP) {
    const Point3 p = demo::sphere_point(1.0, 0.4);
    const Point3 minus_p = {-p.x, -p.y, -p.z};
    for (const double t : {0.0, 0.5, 0.99, 1.0}) {
        // The same point: 0 / 0 weights.
        const Quaternion same = demo::quat_interpolate(pure(p), pure(p), t);
        expect_near(same, pure(p), 0);
        // Opposite points: the result is ±P, both of which leave P where it is.
        const Quaternion opposite = demo::quat_interpolate(pure(p), pure(minus_p), t);
        // A NaN or an infinity would spread through the matrix, so it is caught first, with its t.
        ASSERT_TRUE(std::isfinite(opposite.w) && std::isfinite(opposite.x) &&
                    std::isfinite(opposite.y) && std::isfinite(opposite.z))
            << t;
        // Matrix entries are quadratic in the quaternion, so P and −P give the same turn and the
        // sign of the result does not matter.
        expect_near(turn(demo::quat_to_matrix(opposite), p), p, 1e-6);
        // Under 1e-4 apart: the dot product, above 1 − 5e-9, rounds to 1 in single precision
        // (the floats just below 1 are 6e-8 apart), so these count as the same point too.
        const Point3 near_p = demo::sphere_point(1.0 + 1e-4, 0.4);
        expect_near(demo::quat_interpolate(pure(p), pure(near_p), t), pure(p), 0);
        if (HasFailure()) FAIL() << "t = " << t;
    }
}

TEST(SpherePoint, AxesAndPoles) {
    struct Case {
        double longitude, latitude;
        Point3 expected;
    };
    // The table fixes the axes: longitude 0 faces +z and grows towards +x, latitude grows towards
    // +y. At a pole the longitude has no effect, as the row with 1.2 shows.
    const Case cases[] = {
        {0, 0, {0, 0, 1}},        {pi / 2, 0, {1, 0, 0}}, {pi, 0, {0, 0, -1}},
        {-pi / 2, 0, {-1, 0, 0}}, {0, pi / 2, {0, 1, 0}}, {1.2, -pi / 2, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        expect_near(demo::sphere_point(c.longitude, c.latitude), c.expected, 1e-15);
        if (HasFailure()) FAIL() << c.longitude << ", " << c.latitude;
    }
}

}  // namespace
