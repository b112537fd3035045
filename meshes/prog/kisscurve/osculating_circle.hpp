#pragma once

#include <iosfwd>
#include <vector>

#include "demo/segment.hpp"
#include "demo/window.hpp"

namespace kisscurve {

// The distance in x between the three samples of the circle, and one key press's move.
inline constexpr double sample_step = 0.01;

// The cubic y = 5 (x − 0.5)³ + 0.5, with its inflection point at (0.5, 0.5).
double curve_y(double x);

// The circle through three points: its centre is as far from p2 and from p3 as from p1.
void circle_through_three(demo::Point2 p1, demo::Point2 p2, demo::Point2 p3, demo::Point2& centre,
                          double& radius);

// The point on the curve, its two neighbouring samples and their circle.
struct Scene {
    double point_x = 0.5;
    double point_y = 0.5;
    double prev_x = 0;
    double prev_y = 0;
    double next_x = 0;
    double next_y = 0;
    demo::Point2 centre;
    double radius = 0;
    double curvature = 0;
};

// Echoes the key's code on narration, moves the point a step right on '+' or ';' and left on
// '-', wrapping at both ends of [0, 1], and recomputes the circle. Other keys only recompute.
// Every key redraws.
demo::KeyResult press_key(Scene& scene, unsigned char key, std::ostream& narration);

// The dots that draw the curve: x from 0 in single-precision steps of 0.001 while x < 1.
std::vector<demo::Point2> curve_samples();

// The two window captions, formatted into the 256-byte buffers.
void point_caption(const Scene& scene, char (&text)[256]);
void circle_caption(const Scene& scene, char (&text)[256]);

}  // namespace kisscurve
