/*
 * Estimates how sharply a cubic bends at one point by fitting a circle through it and two
 * neighbours on the curve. A key press moves point_x and then derives every other field of the
 * Scene from it, so the captions show what the last press left.
 */
#include "osculating_circle.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace kisscurve {

double curve_y(double x) {
    return 5 * std::pow(x - 0.5, 3) + 0.5;
}

void circle_through_three(demo::Point2 p1, demo::Point2 p2, demo::Point2 p3, demo::Point2& centre,
                          double& radius) {
    // Equal distance from p1 and p2 gives a1·x + b1·y = c1, and p3 gives the second equation;
    // Cramer's rule solves the pair. det is twice the triangle's signed area, so the points must
    // not lie on one line.
    const double a1 = p2.x - p1.x;
    const double b1 = p2.y - p1.y;
    const double a2 = p3.x - p1.x;
    const double b2 = p3.y - p1.y;
    const double c1 = (p2.x + p1.x) * a1 * 0.5 + (p2.y + p1.y) * b1 * 0.5;
    const double c2 = (p3.x + p1.x) * a2 * 0.5 + (p3.y + p1.y) * b2 * 0.5;
    const double det = a1 * b2 - b1 * a2;
    centre.x = (b2 * c1 - b1 * c2) / det;
    centre.y = (-a2 * c1 + a1 * c2) / det;
    radius =
        std::sqrt((centre.x - p1.x) * (centre.x - p1.x) + (centre.y - p1.y) * (centre.y - p1.y));
}

demo::KeyResult press_key(Scene& scene, unsigned char key, std::ostream& narration) {
    narration << static_cast<int>(key) << std::endl;
    if (key == '+' || key == ';') scene.point_x += sample_step;
    if (key == '-') scene.point_x -= sample_step;
    // The overshoot is dropped at an end: 0.995 + 0.01 = 1.005 becomes 0, not 0.005.
    if (scene.point_x > 1) scene.point_x = 0;
    if (scene.point_x < 0) scene.point_x = 1;

    scene.point_y = curve_y(scene.point_x);
    // The neighbours do not wrap: at x = 0 the left one sits at −0.01, where the cubic still has a
    // value.
    scene.prev_x = scene.point_x - sample_step;
    scene.prev_y = curve_y(scene.prev_x);
    scene.next_x = scene.point_x + sample_step;
    scene.next_y = curve_y(scene.next_x);
    circle_through_three({scene.prev_x, scene.prev_y}, {scene.point_x, scene.point_y},
                         {scene.next_x, scene.next_y}, scene.centre, scene.radius);
    scene.curvature = 1 / scene.radius;
    return demo::KeyResult::redraw;
}

std::vector<demo::Point2> curve_samples() {
    std::vector<demo::Point2> samples;
    for (float x = 0; x < 1; x += 0.001f) samples.push_back({x, curve_y(x)});
    return samples;
}

void point_caption(const Scene& scene, char (&text)[256]) {
    std::snprintf(text, sizeof text, "Move the point on the curve using arrows (x=%.3f,y=%.3f).",
                  scene.point_x, scene.point_y);
}

void circle_caption(const Scene& scene, char (&text)[256]) {
    std::snprintf(text, sizeof text, "Radius=%.3f Curvature=%.3f", scene.radius, scene.curvature);
}

}  // namespace kisscurve
