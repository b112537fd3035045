// Quaternions for rotating points and for interpolating between rotations, the rotation matrix
// of a quaternion, and points of the unit sphere given by longitude and latitude.
#pragma once

#include <array>

namespace demo {

struct Quaternion {
    double w = 0;  // scalar part
    double x = 0;
    double y = 0;
    double z = 0;
};

struct Point3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Column-major 4 × 4, the order glMultMatrixf takes: element 4 × column + row.
using RotationMatrix = std::array<float, 16>;

// a ← a · b, the Hamilton product with a on the left. b may be a itself.
void quat_multiply(Quaternion& a, const Quaternion& b);
// Negates the vector part.
void quat_conjugate(Quaternion& q);
double quat_norm(const Quaternion& q);
// Conjugates and divides by the norm: the inverse of a unit quaternion.
void quat_unit_inverse(Quaternion& q);
void quat_normalize(Quaternion& q);

// The rotation matrix of a unit quaternion, its nine products taken in single precision. For a
// pure unit quaternion (0, v) it is the half-turn about v.
RotationMatrix quat_to_matrix(const Quaternion& q);

// r · (0, v) · r⁻¹ with r the unit quaternion of angle radians about the unit axis: its vector
// part is v turned counter-clockwise as seen from the tip of the axis.
Quaternion quat_rotate_point(Point3 v, double angle, Point3 axis);

// Spherical linear interpolation from q1 towards q2 over the half parameter t / 2, in single
// precision as far as the weights go. Where the weights are not finite (q1 and q2 the same or
// opposite) or the blend vanishes, the result is q1.
Quaternion quat_interpolate(const Quaternion& q1, const Quaternion& q2, double t);

// The unit vector at the given longitude and latitude (radians): latitude 0 is the x-z plane,
// +π/2 the +y pole; longitude 0 points along +z.
Point3 sphere_point(double longitude, double latitude);

}  // namespace demo
