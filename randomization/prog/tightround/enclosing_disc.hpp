#pragma once

#include "demo/segment.hpp"

namespace tightround {

// The smallest disc that contains points[0..n−1] and has boundary[0..nb−1] on its circle
// (nb ≤ 3), written to centre and radius. Points are taken in a random order drawn from
// demo::rand as the recursion goes deeper: points[0..n−1] is reordered in place, and boundary
// entries from nb on are overwritten. A point exactly on the circle counts as inside. The
// recursion nests one level per point; each level's frame holds a few words only.
// Not defined for n = 0 with fewer than two boundary points.
void enclosing_disc(demo::Point2* points, int n, demo::Point2* boundary, int nb,
                    demo::Point2& centre, double& radius);

// The disc with diameter ab.
void disc_from_two(demo::Point2 a, demo::Point2 b, demo::Point2& centre, double& radius);

// The disc whose circle passes through the three points; collinear points give no finite disc.
void disc_from_three(demo::Point2 q0, demo::Point2 q1, demo::Point2 q2, demo::Point2& centre,
                     double& radius);

double point_distance(demo::Point2 p, demo::Point2 q);

void swap_points(demo::Point2& p, demo::Point2& q);

}  // namespace tightround
