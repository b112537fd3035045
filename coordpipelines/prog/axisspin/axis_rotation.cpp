/*
 * Turns points about an axis, by an angle in degrees or by a place along a closed trail, and steps
 * the angle that drives the turning.
 */
#include "axis_rotation.hpp"

namespace axisspin {
namespace {

demo::Point3 vector_part(const demo::Quaternion& q) {
    return {q.x, q.y, q.z};
}

}  // namespace

demo::Point3 start_point() {
    return demo::sphere_point(10 * degree, 25 * degree);
}

demo::Point3 spin_axis() {
    return demo::sphere_point(20 * degree, 45 * degree);
}

demo::Point3 rotated_point(demo::Point3 p, demo::Point3 axis, double degrees) {
    return vector_part(demo::quat_rotate_point(p, degrees * degree, axis));
}

demo::Point3 trail_point(demo::Point3 p, demo::Point3 axis, int i) {
    // Index i covers i / trail_points of a full turn, so i = trail_points is back at p.
    const double phi = (i + i) * pi / trail_points;
    return vector_part(demo::quat_rotate_point(p, phi, axis));
}

double advance_angle(double angle) {
    angle += 1.0;
    // 360 itself is kept: 359 gives 360, then 360 gives 1.
    if (angle > 360.0) angle -= 360.0;
    return angle;
}

demo::KeyResult press_key(double& angle, unsigned char key) {
    if (key == 'q') return demo::KeyResult::quit;
    angle += 1.0;
    return demo::KeyResult::redraw;
}

}  // namespace axisspin
