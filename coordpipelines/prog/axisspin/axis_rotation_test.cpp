/*
 * Checks the angle stepping and the rotation apart from each other and without a window. The angle
 * tests pass a local double through advance_angle and press_key and compare exactly, since whole
 * degrees have no rounding in a double. The rotation tests compare rotated_point and trail_point
 * with geometry worked out here from dot and cross products, within small tolerances.
 */
#include "axis_rotation.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using demo::Point3;

double dot(const Point3& a, const Point3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double distance(const Point3& a, const Point3& b) {
    const Point3 d = {a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(dot(d, d));
}

TEST(AxisspinAngle, StartsAt21AndWrapsAfter360) {
    EXPECT_EQ(axisspin::advance_angle(axisspin::start_angle), 21.0);
    double angle = axisspin::start_angle;
    // 20 + 340 = 360 is the last value before the wrap; the next step makes 361, then 361 − 360 =
    // 1.
    for (int frame = 1; frame <= 340; ++frame) angle = axisspin::advance_angle(angle);
    EXPECT_EQ(angle, 360.0);  // 360 itself is still shown
    EXPECT_EQ(axisspin::advance_angle(angle), 1.0);
}

TEST(AxisspinAngle, KeyAddsADegreeAndTheNextFrameWrapsOnce) {
    struct Case {
        double before_key, after_key, next_frame;
    };
    const Case cases[] = {
        {100.0, 101.0, 102.0},
        {359.0, 360.0, 1.0},
        {360.0, 361.0, 2.0},  // the key itself does not wrap
    };
    for (const Case& c : cases) {
        double keyed = c.before_key;
        EXPECT_EQ(axisspin::press_key(keyed, 'x'), demo::KeyResult::redraw) << c.before_key;
        EXPECT_EQ(keyed, c.after_key) << c.before_key;
        // From 360 the key gives 361 and the frame 362, which a single subtraction brings to 2.
        EXPECT_EQ(axisspin::advance_angle(keyed), c.next_frame) << c.before_key;
    }
}

TEST(AxisspinAngle, OnlyLowerCaseQQuits) {
    double angle = 100.0;
    EXPECT_EQ(axisspin::press_key(angle, 'q'), demo::KeyResult::quit);
    EXPECT_EQ(angle, 100.0);
    EXPECT_EQ(axisspin::press_key(angle, 'Q'), demo::KeyResult::redraw);
    EXPECT_EQ(angle, 101.0);
}

TEST(AxisspinRotation, TrailAndQLieOnOneCircleAboutTheAxis) {
    const Point3 p = axisspin::start_point();
    const Point3 axis = axisspin::spin_axis();
    EXPECT_NEAR(dot(p, p), 1, 1e-15);
    EXPECT_NEAR(dot(axis, axis), 1, 1e-15);
    // The cosine of the angle between P and the axis, both of unit length. Turning about the axis
    // must keep it, so it fixes the plane of the circle.
    const double height = dot(p, axis);
    EXPECT_NEAR(height, 0.93, 0.005);

    // The circle's radius, and the chord between neighbours of an even 1000-gon on it.
    const double radius = std::sqrt(1 - height * height);
    const double chord = 2 * radius * std::sin(3.14159265358979 / 1000);
    EXPECT_LT(distance(axisspin::trail_point(p, axis, 0), p), 1e-15);
    for (int i = 0; i < axisspin::trail_points; ++i) {
        const Point3 t = axisspin::trail_point(p, axis, i);
        // The modulo pairs point 999 with point 0, so the gap that closes the circle is measured
        // too.
        const Point3 next = axisspin::trail_point(p, axis, (i + 1) % axisspin::trail_points);
        ASSERT_NEAR(dot(t, axis), height, 1e-12) << i;
        ASSERT_NEAR(dot(t, t), 1, 1e-12) << i;
        ASSERT_NEAR(distance(t, next), chord, 1e-7) << i;
    }
    for (const double degrees : {1.0, 90.0, 181.0, 360.0}) {
        EXPECT_NEAR(dot(axisspin::rotated_point(p, axis, degrees), axis), height, 1e-12);
    }
}

TEST(AxisspinRotation, FullTurnComesBackToPAndQuarterTurnIsRightHanded) {
    const Point3 p = axisspin::start_point();
    const Point3 axis = axisspin::spin_axis();
    // The header's pi is about 3.6e-9 too small, so a full turn stops some 7e-9 radians short. On
    // a circle of radius about 0.37 that is under 3e-9, within the tolerance.
    EXPECT_LT(distance(axisspin::rotated_point(p, axis, 360.0), p), 1e-8);

    // A quarter turn carries the part of P across the axis to axis × that part.
    const double h = dot(p, axis);
    const Point3 across = {p.x - h * axis.x, p.y - h * axis.y, p.z - h * axis.z};
    const Point3 turned = {axis.y * across.z - axis.z * across.y,
                           axis.z * across.x - axis.x * across.z,
                           axis.x * across.y - axis.y * across.x};
    // The part along the axis stays put. A turn the other way would subtract the turned part and
    // miss by twice the radius, about 0.74.
    const Point3 expected = {h * axis.x + turned.x, h * axis.y + turned.y, h * axis.z + turned.z};
    EXPECT_LT(distance(axisspin::rotated_point(p, axis, 90.0), expected), 1e-8);
}

}  // namespace
