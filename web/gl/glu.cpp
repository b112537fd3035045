// gluLookAt and gluPerspective as GLU defines them: each multiplies the current matrix (the
// emulation's own versions replace it, or pass their arguments in the wrong order).
#include <GL/glu.h>

#include <cmath>
#include <numbers>

namespace {

// The product goes to the right of whichever stack glMatrixMode has selected, so m acts on
// vertices before what was already there; m is column by column.
void multiply_current(const GLdouble m[16]) {
    glMultMatrixd(m);
}

}  // namespace

extern "C" void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble z_near, GLdouble z_far) {
    // Half the field of view, in radians: a fovy of 90 gives π/4 and a cotangent of 1.
    const double radians = fovy / 2 * std::numbers::pi / 180;
    const double depth = z_far - z_near;
    const double sine = std::sin(radians);
    // Each of these is a divisor below; on zero the current matrix stays as it was.
    if (depth == 0 || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    // The -1 makes clip w equal to -z. With z_near 1 and z_far 3, z = -1 gives -1/1 = -1 and z =
    // -3 gives 3/3 = 1.
    const GLdouble m[16] = {cotangent / aspect,
                            0,
                            0,
                            0,
                            0,
                            cotangent,
                            0,
                            0,
                            0,
                            0,
                            -(z_far + z_near) / depth,
                            -1,
                            0,
                            0,
                            -2 * z_near * z_far / depth,
                            0};
    multiply_current(m);
}

extern "C" void gluLookAt(GLdouble eye_x, GLdouble eye_y, GLdouble eye_z, GLdouble centre_x,
                          GLdouble centre_y, GLdouble centre_z, GLdouble up_x, GLdouble up_y,
                          GLdouble up_z) {
    double forward[3] = {centre_x - eye_x, centre_y - eye_y, centre_z - eye_z};
    const double up[3] = {up_x, up_y, up_z};
    auto normalise = [](double v[3]) {
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // A zero vector stays zero instead of becoming NaN.
        if (length == 0) return;
        for (int k = 0; k < 3; ++k) v[k] /= length;
    };
    auto cross = [](const double a[3], const double b[3], double out[3]) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    normalise(forward);
    double side[3];
    // up need not be a unit vector or perpendicular to forward, but must not be parallel to it, or
    // side and true_up are zero.
    cross(forward, up, side);
    normalise(side);
    double true_up[3];
    // Already of unit length, as side and forward are perpendicular unit vectors.
    cross(side, forward, true_up);
    const GLdouble m[16] = {
        side[0], true_up[0], -forward[0], 0, side[1], true_up[1], -forward[1], 0,
        side[2], true_up[2], -forward[2], 0, 0,       0,          0,           1};
    multiply_current(m);
    // Issued after the rotation, so it reaches vertices first: the eye moves to the origin, then
    // the axes turn.
    glTranslated(-eye_x, -eye_y, -eye_z);
}
