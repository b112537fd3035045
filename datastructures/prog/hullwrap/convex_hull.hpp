// The convex hull of a point set by the monotone chain, written as a generic algorithm that
// takes every geometric decision through a traits object: the point type and the turn test.
#pragma once

#include <ostream>
#include <vector>

#include "demo/segment.hpp"
#include "demo/window.hpp"

namespace hullwrap {

// Whether p, q, r turn counter-clockwise: the cross product of q − p and r − p is strictly
// positive. No tolerance: collinear points do not turn.
struct LeftTurn {
    bool operator()(const demo::Point2& p, const demo::Point2& q, const demo::Point2& r) const {
        return (r.x - p.x) * (q.y - p.y) < (q.x - p.x) * (r.y - p.y);
    }
};

// The geometry convex_hull needs, for points of the plane.
class HullTraits {
  public:
    using Point = demo::Point2;
    LeftTurn left_turn_object() const { return {}; }
};

// The order the hull's input is sorted in: x only.
inline bool x_less(const demo::Point2& a, const demo::Point2& b) {
    return a.x < b.x;
}

// Writes the hull vertices of [first, last), sorted by x, to out, counter-clockwise from the
// upper-hull vertex before the first point, and returns the position after the last written.
// Only strict clockwise turns are dropped, so points exactly on a hull edge stay as vertices.
template <class BidirIt, class OutputIt, class Traits>
OutputIt convex_hull(BidirIt first, BidirIt last, OutputIt out, const Traits& traits) {
    using Point = typename Traits::Point;
    if (first == last) return out;
    const auto turn = traits.left_turn_object();

    // Pops the vertices that would make a clockwise turn towards p, then appends p.
    std::vector<Point> chain;
    auto add = [&](const Point& p) {
        while (turn(chain[chain.size() - 2], p, chain.back())) chain.pop_back();
        chain.push_back(p);
    };

    // The first point twice: the copy below the real first vertex stops the popping there.
    chain.push_back(*first);
    chain.push_back(*first);
    BidirIt p = first;
    for (++p; p != last; ++p) add(*p);  // lower hull, left to right

    // Upper hull, right to left: the rightmost point already ends the chain.
    BidirIt q = last;
    --q;
    while (q != first) {
        --q;
        add(*q);
    }

    // The chain ends with the first point again: drop that copy, then move the vertex before
    // it (the upper-hull vertex next to the first point) into the sentinel's place.
    chain.pop_back();
    chain.front() = chain.back();
    chain.pop_back();
    for (const Point& v : chain) *out++ = v;
    return out;
}

// 0.1 + 0.8 × uniform01(): a coordinate in [0.1, 0.9].
double random_coordinate();

// The scene: the point set and its hull.
struct HullScene {
    std::vector<demo::Point2> points;
    std::vector<demo::Point2> hull;
    HullTraits traits;
};

inline constexpr int point_count = 150;

// A new set of point_count random points, sorted by x, its hull, and the line with its size.
void new_point_set(HullScene& scene, std::ostream& out);

// Any key: a new point set (new_point_set), and the window is redrawn.
demo::KeyResult press_key(HullScene& scene, std::ostream& out);

}  // namespace hullwrap
