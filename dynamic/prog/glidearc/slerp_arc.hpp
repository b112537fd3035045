#pragma once

#include <vector>

#include "demo/quaternion.hpp"
#include "demo/window.hpp"

namespace glidearc {

// The two ends of the arc, unit vectors.
struct PointPair {
    demo::Point3 p;
    demo::Point3 q;
};

// Two points uniform in latitude and longitude (not over the sphere's area), from four draws of
// demo::uniform01: latitude of P, longitude of P, latitude of Q, longitude of Q.
PointPair choose_pair();

// 'q' ends the program; every other key chooses a new pair (choose_pair) and redraws.
demo::KeyResult press_key(PointPair& pair, unsigned char key);

// Where the rotation matrix of the interpolation between (0, P) and (0, Q) at t carries P: on
// the great-circle arc from P towards Q, P itself at t = 0 and Q at t = 1.
demo::Point3 arc_point(const PointPair& pair, double t);

// The parameters of the drawn arc's vertices: 0, then 0.01 added in double precision while the
// sum stays at most 1.01. The sums run just above the multiples of 0.01, so there are 101.
std::vector<double> arc_parameters();

// L one frame later: 0.01 more, or 0 once the sum passes 1. From 0 it runs 0.01 … 0.99, 0.
double advance_l(double l);

}  // namespace glidearc
