#include "demo/quaternion.hpp"

#include <cmath>

namespace demo {

void quat_multiply(Quaternion& a, const Quaternion& b) {
    // All four from the old values, so that b may alias a.
    const double w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    const double x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
    const double y = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
    const double z = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
    a = {w, x, y, z};
}

void quat_conjugate(Quaternion& q) {
    q.x = -q.x;
    q.y = -q.y;
    q.z = -q.z;
}

double quat_norm(const Quaternion& q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

void quat_unit_inverse(Quaternion& q) {
    const double n = quat_norm(q);
    quat_conjugate(q);
    q.w /= n;
    q.x /= n;
    q.y /= n;
    q.z /= n;
}

void quat_normalize(Quaternion& q) {
    const double n = quat_norm(q);
    q.w /= n;
    q.x /= n;
    q.y /= n;
    q.z /= n;
}

RotationMatrix quat_to_matrix(const Quaternion& q) {
    const float xx = static_cast<float>(q.x * q.x);
    const float xy = static_cast<float>(q.x * q.y);
    const float xz = static_cast<float>(q.x * q.z);
    const float yy = static_cast<float>(q.y * q.y);
    const float yz = static_cast<float>(q.y * q.z);
    const float zz = static_cast<float>(q.z * q.z);
    const float wx = static_cast<float>(q.w * q.x);
    const float wy = static_cast<float>(q.w * q.y);
    const float wz = static_cast<float>(q.w * q.z);

    RotationMatrix m{};
    m[0] = 1 - 2 * (yy + zz);
    m[1] = 2 * (xy + wz);
    m[2] = 2 * (xz - wy);
    m[4] = 2 * (xy - wz);
    m[5] = 1 - 2 * (xx + zz);
    m[6] = 2 * (yz + wx);
    m[8] = 2 * (xz + wy);
    m[9] = 2 * (yz - wx);
    m[10] = 1 - 2 * (xx + yy);
    m[15] = 1;
    return m;
}

Quaternion quat_rotate_point(Point3 v, double angle, Point3 axis) {
    const double c = std::cos(angle / 2);
    const double s = std::sin(angle / 2);
    Quaternion r = {c, s * axis.x, s * axis.y, s * axis.z};
    const Quaternion p = {0, v.x, v.y, v.z};
    Quaternion inverse = r;
    quat_unit_inverse(inverse);
    quat_multiply(r, p);
    quat_multiply(r, inverse);
    return r;
}

Quaternion quat_interpolate(const Quaternion& q1, const Quaternion& q2, double t) {
    const float d = static_cast<float>(q1.x * q2.x + q1.y * q2.y + q1.z * q2.z + q1.w * q2.w);
    const double s = t / 2;
    // The standard functions in double precision, each result held in a float.
    const float theta = static_cast<float>(std::acos(static_cast<double>(d)));
    const float sigma = static_cast<float>(std::sin(static_cast<double>(theta)));
    const float a = static_cast<float>(std::sin(theta * s));
    const float b = static_cast<float>(std::sin((1 - s) * theta));
    const float k1 = b / sigma;
    const float k2 = a / sigma;

    Quaternion r = {k1 * q1.w + k2 * q2.w, k1 * q1.x + k2 * q2.x, k1 * q1.y + k2 * q2.y,
                    k1 * q1.z + k2 * q2.z};
    // The blend has no direction when q1 and q2 are equal (the weights are 0 / 0) or opposite
    // (sin θ is tiny, and at t = 1 the two equal weights cancel to zero): keep q1, so that the
    // arc collapses to its start.
    if (!std::isfinite(k1) || !std::isfinite(k2) || !(quat_norm(r) > 0)) return q1;
    quat_normalize(r);
    return r;
}

Point3 sphere_point(double longitude, double latitude) {
    return {std::sin(longitude) * std::cos(latitude), std::sin(latitude),
            std::cos(longitude) * std::cos(latitude)};
}

}  // namespace demo
