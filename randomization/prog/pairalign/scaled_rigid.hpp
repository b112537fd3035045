#pragma once

#include "demo/homography.hpp"

namespace pairalign {

// A point of the unit square with w = 1: x = demo::uniform01(), then y = demo::uniform01().
demo::HomPoint2 random_hom_point();

// The direction of the vector from a to b, in [0, 2π): the arctangent of |dy / dx| moved into
// the quadrant of (dx, dy). A vertical segment gives π/2 upward and 3π/2 downward.
double segment_angle(const demo::HomPoint2& a, const demo::HomPoint2& b);

// Fills m with the rotation, uniform scale and translation that carry p1 onto q1 and p2 onto q2
// (only x and y are read). The scale ratio s = |p1p2| / |q1q2| stays in m[8], so that after the
// homogeneous division a point p maps to R(F)(p − p1) / s + q1.
void scaled_rigid_from_segments(const demo::HomPoint2& p1, const demo::HomPoint2& p2,
                                const demo::HomPoint2& q1, const demo::HomPoint2& q2,
                                demo::Matrix3& m);

// m applied to p as a column vector, divided by the third coordinate: w of the result is 1.
demo::HomPoint2 apply_transform(const demo::HomPoint2& p, const demo::Matrix3& m);

}  // namespace pairalign
