/*
 * Decides by orientation signs whether two segments cross, and separately computes where their
 * lines meet.
 */
#include "demo/segment.hpp"

namespace demo {
namespace {
double cross(Point2 u, Point2 v) {
    return u.x * v.y - v.x * u.y;
}
Point2 minus(Point2 p, Point2 q) {
    return {p.x - q.x, p.y - q.y};
}
}  // namespace

int orientation(Point2 p, Point2 q, Point2 r) {
    const double a = (q.x - p.x) * (r.y - p.y);
    const double b = (r.x - p.x) * (q.y - p.y);
    if (b + orientation_epsilon < a) return 1;
    if (b - orientation_epsilon > a) return -1;
    return 0;
}

bool segments_intersect(const Segment2& s, const Segment2& t) {
    const int o1 = orientation(s.a, s.b, t.a);
    const int o2 = orientation(s.a, s.b, t.b);
    // Collinear segments give 0 and 0 here, so even overlapping ones count as not intersecting.
    if (o1 == o2) return false;
    const int o3 = orientation(t.a, t.b, s.a);
    const int o4 = orientation(t.a, t.b, s.b);
    return o3 != o4;
}

Point2 intersection_point(const Segment2& s, const Segment2& t) {
    const double d1 = cross(minus(t.a, s.a), minus(t.b, s.a));
    const double d2 = cross(minus(s.b, s.a), minus(t.b, s.a));
    const double d3 = cross(minus(s.b, s.a), minus(t.a, s.a));
    // The fraction along s: (0,0)-(2,2) against (0,2)-(2,0) gives -4 / (-4 - 4) = 0.5, the point
    // (1,1). Parallel segments make the divisor zero.
    const double lambda = d1 / (d2 - d3);
    return {s.a.x + lambda * (s.b.x - s.a.x), s.a.y + lambda * (s.b.y - s.a.y)};
}

}  // namespace demo
