/*
 * Turns random draws into two points on a sphere, traces the arc between them and steps a looping
 * parameter. The pair changes only through press_key, which replaces both ends by way of
 * choose_pair. arc_point keeps no state, so one pair serves every t.
 */
#include "slerp_arc.hpp"

#include "demo/random.hpp"

namespace glidearc {
namespace {

constexpr double pi = 3.14159265;
constexpr double half_pi = 1.570796325;
constexpr double arc_step = 0.01;
// The hundredth sum of 0.01 lands just above 1, so a bound of 1.0 would lose the vertex at Q.
constexpr double arc_end = 1.01;
constexpr double l_step = 0.01;

demo::Point3 random_sphere_point() {
    // Latitude takes the first draw although sphere_point expects longitude first. A draw of 0.5
    // gives latitude 0.
    const double latitude = demo::uniform01() * pi - half_pi;
    const double longitude = demo::uniform01() * pi * 2;
    return demo::sphere_point(longitude, latitude);
}

}  // namespace

PointPair choose_pair() {
    const demo::Point3 p = random_sphere_point();
    const demo::Point3 q = random_sphere_point();
    return {p, q};
}

demo::KeyResult press_key(PointPair& pair, unsigned char key) {
    if (key == 'q') return demo::KeyResult::quit;
    pair = choose_pair();
    return demo::KeyResult::redraw;
}

demo::Point3 arc_point(const PointPair& pair, double t) {
    const demo::Quaternion v = demo::quat_interpolate({0, pair.p.x, pair.p.y, pair.p.z},
                                                      {0, pair.q.x, pair.q.y, pair.q.z}, t);
    const demo::RotationMatrix m = demo::quat_to_matrix(v);
    const demo::Point3& p = pair.p;
    // The matrix is read column by column: m[0], m[4] and m[8] form its first row.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z,
            m[2] * p.x + m[6] * p.y + m[10] * p.z};
}

std::vector<double> arc_parameters() {
    std::vector<double> parameters;
    for (double t = 0.0; t <= arc_end; t += arc_step) parameters.push_back(t);
    return parameters;
}

double advance_l(double l) {
    l += l_step;
    return l > 1.0 ? 0 : l;
}

}  // namespace glidearc
