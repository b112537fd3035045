// Two segments intersected in homogeneous coordinates: the line through two points is their
// cross product, the common point of two lines the cross product of the lines, and dividing by
// the third coordinate gives the ordinary point.
#pragma once

#include <ostream>

#include "demo/homography.hpp"
#include "demo/window.hpp"

namespace crossmeet {

struct Direction {
    double x = 0;
    double y = 0;
};

struct MeetScene {
    demo::HomPoint2 p, q, r, s;  // p.x <= q.x and r.x <= s.x
    Direction dir_pq, dir_rs;    // unit directions of PQ and RS
    demo::HomPoint2 line_pq, line_rs;
    demo::HomPoint2 meet;  // divided through by its w, unless it is a point at infinity
    bool segments_cross = false;
};

// x = uniform01(), then y = uniform01(), w = 1.
demo::HomPoint2 random_hom_point();

// Divides through by w; a point at infinity (w exactly 0) is left as it is.
void normalize_w(demo::HomPoint2& v);

// Writes v as [x,y,w] in the stream's default number format.
void write_point(std::ostream& out, const demo::HomPoint2& v);

// Draws P, Q, R, S at random and intersects them as set_segments does.
void draw_segments(MeetScene& scene, std::ostream& out);

// Any key: a new random pair (draw_segments), and the window is redrawn.
demo::KeyResult press_key(MeetScene& scene, std::ostream& out);

// Orders each segment's endpoints by x, intersects the lines PQ and RS, decides whether their
// common point lies on both segments and writes the six lines of the result.
void set_segments(MeetScene& scene, demo::HomPoint2 p, demo::HomPoint2 q, demo::HomPoint2 r,
                  demo::HomPoint2 s, std::ostream& out);

}  // namespace crossmeet
