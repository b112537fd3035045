#include "demo/homography.hpp"

#include <ostream>

namespace demo {

HomPoint2 cross_product(const HomPoint2& a, const HomPoint2& b) {
    return {a.y * b.w - a.w * b.y, a.w * b.x - a.x * b.w, a.x * b.y - a.y * b.x};
}

double dot_product(const HomPoint2& a, const HomPoint2& b) {
    return a.x * b.x + a.y * b.y + a.w * b.w;
}

void print_matrix(std::ostream& out, const Matrix3& m) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) out << m[3 * r + c] << " ";
        out << std::endl;
    }
}

HomPoint2 scaled(const HomPoint2& v, double s) {
    return {s * v.x, s * v.y, s * v.w};
}

void mat3_multiply(Matrix3 a, Matrix3 b, Matrix3& result) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) sum += a[3 * i + k] * b[3 * k + j];
            result[3 * i + j] = sum;
        }
    }
}

bool compute_homography(const std::array<HomPoint2, 4>& from, const std::array<HomPoint2, 4>& to,
                        Matrix3& h) {
    const auto& a = from;
    const auto& b = to;
    // Cramer numerators of point 0 written in the basis of points 1, 2, 3; their common
    // denominator is dropped since scale does not matter.
    const double b1 = dot_product(b[0], cross_product(b[2], b[3]));
    const double b2 = dot_product(b[1], cross_product(b[0], b[3]));
    const double b3 = dot_product(b[1], cross_product(b[2], b[0]));
    const double a1 = dot_product(a[0], cross_product(a[2], a[3]));
    const double a2 = dot_product(a[1], cross_product(a[0], a[3]));
    const double a3 = dot_product(a[1], cross_product(a[2], a[0]));

    // Columns b1 B1, b2 B2, b3 B3: sends the projective basis to the target points.
    const HomPoint2 c1 = scaled(b[1], b1);
    const HomPoint2 c2 = scaled(b[2], b2);
    const HomPoint2 c3 = scaled(b[3], b3);
    const Matrix3 mb = {c1.x, c2.x, c3.x, c1.y, c2.y, c3.y, c1.w, c2.w, c3.w};

    const HomPoint2 r1 = cross_product(a[2], a[3]);
    const HomPoint2 r2 = cross_product(a[3], a[1]);
    const HomPoint2 r3 = cross_product(a[1], a[2]);

    for (double scalar : {b1, b2, b3, a1, a2, a3}) {
        if (scalar == 0.0) {
            h = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            return false;
        }
    }

    // Rows r_k / a_k: the inverse of the source basis matrix, up to one common factor.
    const HomPoint2 n1 = scaled(r1, 1 / a1);
    const HomPoint2 n2 = scaled(r2, 1 / a2);
    const HomPoint2 n3 = scaled(r3, 1 / a3);
    const Matrix3 na = {n1.x, n1.y, n1.w, n2.x, n2.y, n2.w, n3.x, n3.y, n3.w};

    Matrix3 r{};
    mat3_multiply(mb, na, r);
    const double r8 = r[8];
    for (int k = 0; k < 9; ++k) h[k] = r[k] / r8;
    return true;
}

}  // namespace demo
