/*
 * Draws a conic and a sample of its tangents into an RGB picture by testing the world point of
 * each pixel against the implicit equations. scan_row blackens the near-zero pixels of one row and
 * passes some of them through polar_line to draw_line, which paints across the whole picture.
 * Painting only sets black, so overlaps are harmless, but rows share the demo::rand sequence, so
 * scan order affects which tangents appear. The matrix functions convert a conic to a symmetric
 * matrix and back, with inversion between them giving the dual.
 */
#include "conics.hpp"

#include <array>
#include <cmath>
#include <cstdint>

#include "demo/ppm.hpp"
#include "demo/random.hpp"

namespace ovalscan {
namespace {

void paint_black(std::uint8_t* picture, int j, int i) {
    std::uint8_t* pixel = demo::PictureView{picture, picture_size, picture_size}.at(j, i);
    pixel[0] = pixel[1] = pixel[2] = 0;
}

// A point at infinity, w = 0, comes back unchanged, as it has no finite form to divide down to.
demo::HomPoint2 normalised(demo::HomPoint2 p) {
    if (p.w != 0) {
        p.x /= p.w;
        p.y /= p.w;
        p.w = 1;
    }
    return p;
}

}  // namespace

demo::Matrix3 conic_to_matrix(const Conic& q) {
    return {q.a,     q.b / 2, q.d / 2,  //
            q.b / 2, q.c,     q.e / 2,  //
            q.d / 2, q.e / 2, q.f};
}

demo::Matrix3 invert_matrix3(const demo::Matrix3& m) {
    const double m00 = m[0], m01 = m[1], m02 = m[2];
    const double m10 = m[3], m11 = m[4], m12 = m[5];
    const double m20 = m[6], m21 = m[7], m22 = m[8];
    // Expanded along the first column.
    const double det = m22 * m11 * m00 - m21 * m12 * m00 - m22 * m01 * m10 + m21 * m10 * m02 +
                       m12 * m01 * m20 - m11 * m02 * m20;
    const double s = 1 / det;
    return {(m22 * m11 - m21 * m12) * s, (m21 * m02 - m22 * m01) * s, (m12 * m01 - m11 * m02) * s,
            (m20 * m12 - m22 * m10) * s, (m22 * m00 - m20 * m02) * s, (m10 * m02 - m12 * m00) * s,
            (m21 * m10 - m20 * m11) * s, (m20 * m01 - m21 * m00) * s, (m11 * m00 - m10 * m01) * s};
}

// Reads only the upper triangle, so m must be symmetric. Doubling undoes the halving: b = 0.8 is
// stored as 0.4 twice and returns as 0.8.
Conic matrix_to_conic(const demo::Matrix3& m) {
    return {m[0], 2 * m[1], m[4], 2 * m[2], 2 * m[5], m[8]};
}

double conic_value(const Conic& q, double x, double y, double w) {
    return (q.a * x) * x + (q.b * x) * y + (q.c * y) * y + (q.d * x) * w + (q.e * y) * w +
           (q.f * w) * w;
}

demo::HomPoint2 polar_line(const Conic& q, demo::HomPoint2 p) {
    return demo::transformed(conic_to_matrix(q), p);
}

// Column picture_size would land on xmax, so the last column stops one step short: a window from
// -3 to 5 ends at 5 - 8/1024.
double world_x(const WorldWindow& window, int j) {
    return ((window.xmax - window.xmin) * j) / picture_size + window.xmin;
}

double world_y(const WorldWindow& window, int i) {
    return ((window.ymax - window.ymin) * i) / picture_size + window.ymin;
}

void draw_line(std::uint8_t* picture, const WorldWindow& window, const demo::HomPoint2& line,
               double tolerance) {
    // l1 x + l2 y + l3 w with w = 1, summed in that order: l1 x depends only on the column and
    // l2 y only on the row, so each is computed once, which leaves two adds and a compare a
    // pixel.
    std::array<double, picture_size> l1x;
    for (int j = 0; j < picture_size; ++j) l1x[j] = line.x * world_x(window, j);
    for (int i = 0; i < picture_size; ++i) {
        const double l2y = line.y * world_y(window, i);
        for (int j = 0; j < picture_size; ++j) {
            // The line is not scaled to unit normal, so tolerance is no distance: the half-width
            // painted is tolerance / √(l1² + l2²), and doubling the line's coefficients halves it.
            if (std::abs(l1x[j] + l2y + line.w) < tolerance) paint_black(picture, j, i);
        }
    }
}

void scan_row(std::uint8_t* picture, const WorldWindow& window, const Conic& conic, double eps,
              int i) {
    const double y = world_y(window, i);
    for (int j = 0; j < picture_size; ++j) {
        const demo::HomPoint2 p = {world_x(window, j), y, 1};
        if (std::abs(conic_value(conic, p.x, p.y, p.w)) < 3 * eps) {
            paint_black(picture, j, i);
            const demo::HomPoint2 tangent = polar_line(conic, normalised(p));
            // One number is drawn for each conic pixel, whether or not a tangent follows.
            if (demo::rand() % 50 == 0) draw_line(picture, window, tangent, eps / 2);
        }
    }
}

}  // namespace ovalscan
