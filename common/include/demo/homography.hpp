// Homogeneous plane points, 3 × 3 matrices and the homography fixed by four correspondences.
#pragma once

#include <array>
#include <iosfwd>
#include <limits>

namespace demo {

struct HomPoint2 {
    double x = 0;
    double y = 0;
    double w = 0;
};

// Row-major: entry 3i + j is row i, column j.
using Matrix3 = std::array<double, 9>;

HomPoint2 cross_product(const HomPoint2& a, const HomPoint2& b);
double dot_product(const HomPoint2& a, const HomPoint2& b);
HomPoint2 scaled(const HomPoint2& v, double s);
void mat3_multiply(Matrix3 a, Matrix3 b, Matrix3& result);

// m p with p a column vector: each coordinate is a row of m times (x, y, w), summed in that
// order. Defined here, like apply_homography, so that a loop over every pixel can inline it.
inline HomPoint2 transformed(const Matrix3& m, const HomPoint2& p) {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.w, m[3] * p.x + m[4] * p.y + m[5] * p.w,
            m[6] * p.x + m[7] * p.y + m[8] * p.w};
}

// Writes m as three lines, each entry followed by a space, in the stream's default format.
void print_matrix(std::ostream& out, const Matrix3& m);

// Sets h to the homography that maps from[k] to a multiple of to[k] (k = 0..3), scaled so that
// h[8] = 1, and returns true. Point 0 of each set plays the unit point of the projective basis:
// when one of the six basis scalars is exactly zero, h becomes the identity and the result is
// false.
bool compute_homography(const std::array<HomPoint2, 4>& from, const std::array<HomPoint2, 4>& to,
                        Matrix3& h);

// Maps (x, y) through h, (u, v, t) = h (x, y, 1), and rounds to a pixel: col = u / t + 0.5 and
// row = v / t + 0.5, each truncated toward zero, and returns true. Callers check the range.
// Near the line that h sends to infinity (t near 0) the position is no integer at all: then
// col = row = -1, outside every picture, and the result is false.
inline bool apply_homography(const Matrix3& h, double x, double y, int& col, int& row) {
    const HomPoint2 mapped = transformed(h, {x, y, 1});
    const double mapped_col = mapped.x / mapped.w + 0.5;
    const double mapped_row = mapped.y / mapped.w + 0.5;
    // Converting a value beyond int's range (or not a number) is undefined: refuse it.
    const auto fits_int = [](double value) {
        return value > std::numeric_limits<int>::min() - 1.0 &&
               value < std::numeric_limits<int>::max() + 1.0;
    };
    if (!fits_int(mapped_col) || !fits_int(mapped_row)) {
        col = row = -1;
        return false;
    }
    col = static_cast<int>(mapped_col);
    row = static_cast<int>(mapped_row);
    return true;
}

}  // namespace demo
