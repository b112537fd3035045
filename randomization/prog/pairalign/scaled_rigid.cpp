/*
 * Builds the matrix that lays one segment onto another from their directions and lengths, then
 * applies it to points. The inverse scale sits in the third row, so a mapped point is right only
 * after apply_transform's division.
 */
#include "scaled_rigid.hpp"

#include <cmath>
#include <numbers>

#include "demo/random.hpp"

namespace pairalign {

using demo::HomPoint2;
using std::numbers::pi;

HomPoint2 random_hom_point() {
    HomPoint2 p;
    p.x = demo::uniform01();
    p.y = demo::uniform01();
    p.w = 1;
    return p;
}

double segment_angle(const HomPoint2& a, const HomPoint2& b) {
    // A zero dx makes the quotient infinite, and its arctangent exactly π/2.
    const double t = std::atan(std::fabs((b.y - a.y) / (b.x - a.x)));
    // t lies in [0, π/2], so the signs pick the quadrant. Both-negative must be tested first, or
    // the next line would take it.
    if (b.x < a.x && b.y < a.y) return t + pi;
    if (b.x < a.x) return pi - t;
    if (b.y < a.y) return 2 * pi - t;
    return t;
}

void scaled_rigid_from_segments(const HomPoint2& p1, const HomPoint2& p2, const HomPoint2& q1,
                                const HomPoint2& q2, demo::Matrix3& m) {
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y;
    const double x3 = q1.x, y3 = q1.y, x4 = q2.x, y4 = q2.y;
    // Both segments need a nonzero length: s divides by one and later becomes the divisor itself.
    const double s = std::sqrt(((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)) /
                               ((x4 - x3) * (x4 - x3) + (y4 - y3) * (y4 - y3)));
    const double f = segment_angle(q1, q2) - segment_angle(p1, p2);
    const double c = std::cos(f);
    const double sn = std::sin(f);
    m[0] = c;
    m[1] = -sn;
    // The translation sends p1 to s·q1: for p1 = (0, 0), q1 = (5, 5) and s = 0.5 it is 2.5, and
    // 2.5 / 0.5 = 5.
    m[2] = -x1 * c + y1 * sn + s * x3;
    m[3] = sn;
    m[4] = c;
    m[5] = -x1 * sn - y1 * c + s * y3;
    m[6] = 0;
    m[7] = 0;
    m[8] = s;
}

HomPoint2 apply_transform(const HomPoint2& p, const demo::Matrix3& m) {
    const HomPoint2 t = demo::transformed(m, p);
    return {t.x / t.w, t.y / t.w, 1};
}

}  // namespace pairalign
