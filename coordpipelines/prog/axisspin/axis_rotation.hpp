#pragma once

#include "demo/quaternion.hpp"
#include "demo/window.hpp"

namespace axisspin {

// Degrees to radians: π taken as 3.14159265, over 180 in double precision. The quotient is one
// unit in the last place above the double nearest 0.0174532925.
inline constexpr double pi = 3.14159265;
inline constexpr double degree = pi / 180;
inline constexpr int trail_points = 1000;
// The angle in degrees before the first frame.
inline constexpr double start_angle = 20.0;

// The point that turns, at longitude 10° and latitude 25°.
demo::Point3 start_point();
// The unit axis it turns about, at longitude 20° and latitude 45°.
demo::Point3 spin_axis();

// p turned by `degrees` about the unit axis, counter-clockwise seen from the axis' tip.
demo::Point3 rotated_point(demo::Point3 p, demo::Point3 axis, double degrees);

// Trail point i (0 ≤ i < trail_points): p turned by 2π i / 1000 about the axis, so the points
// go once round the circle of p about the axis, starting at p.
demo::Point3 trail_point(demo::Point3 p, demo::Point3 axis, int i);

// The angle one frame later: one degree more, and 360 less once that passes 360.
double advance_angle(double angle);
// 'q' ends the program; every other key adds one degree, with no wrap (the next frame wraps),
// and redraws.
demo::KeyResult press_key(double& angle, unsigned char key);

}  // namespace axisspin
