// Plane points, segments and the tolerance-based test of whether two segments cross.
#pragma once

namespace demo {

struct Point2 {
    double x = 0;
    double y = 0;
};

struct Segment2 {
    Point2 a;
    Point2 b;
};

// Cross products within this of zero count as collinear.
inline constexpr double orientation_epsilon = 1e-6;

// +1 when r lies left of the directed line p→q (a counter-clockwise turn), −1 when it lies to
// the right, 0 when the three points are collinear within orientation_epsilon.
int orientation(Point2 p, Point2 q, Point2 r);

// True when the endpoints of each segment lie on different sides of the other's line.
// Touching counts as crossing; collinear overlapping segments do not.
bool segments_intersect(const Segment2& s, const Segment2& t);

// The crossing point; call only when segments_intersect(s, t).
Point2 intersection_point(const Segment2& s, const Segment2& t);

}  // namespace demo
