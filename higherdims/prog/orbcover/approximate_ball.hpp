#pragma once

#include <array>

namespace orbcover {

inline constexpr int dimension = 100;

// A point of the 100-dimensional space. An array of them is one block of n × 100 doubles,
// point j at entries 100j to 100j + 99.
using PointD = std::array<double, dimension>;

// ⌈1 / ε²⌉ in double precision: the iterations after which the radius is within 1 + ε of the
// smallest one.
int iteration_count(double epsilon);

// Euclidean distance, the squared differences summed in index order.
double distance_d(const PointD& a, const PointD& b);

// Sets the coordinates in index order to demo::uniform01() each.
void random_point(PointD& p);

// Starts the centre at points[0]; iteration i finds the point farthest from the centre (the
// lowest index among equals) and moves the centre towards it by 1 / (i + 1). Leaves the final
// centre and, in radius, the farthest distance found by the last search, before its move.
void approximate_ball(const PointD* points, int n, PointD& centre, double& radius, int iterations);

}  // namespace orbcover
