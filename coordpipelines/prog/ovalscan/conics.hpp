#pragma once

#include <cstdint>

#include "demo/homography.hpp"

namespace ovalscan {

// The picture is square, 1024 pixels a side, RGB bytes as in a PPM file.
inline constexpr int picture_size = 1024;

// a x² + b x y + c y² + d x w + e y w + f w² = 0 for the homogeneous point (x, y, w).
struct Conic {
    double a, b, c, d, e, f;
};

// The rectangle of the plane that the picture shows; row 0 is at ymin, so y grows downward.
struct WorldWindow {
    double xmin, xmax, ymin, ymax;
};

// The symmetric matrix (a, b/2, d/2; b/2, c, e/2; d/2, e/2, f), row-major.
demo::Matrix3 conic_to_matrix(const Conic& conic);
// The adjugate times 1 / det(m); a singular m is not caught and gives infinities or NaNs.
demo::Matrix3 invert_matrix3(const demo::Matrix3& m);
Conic matrix_to_conic(const demo::Matrix3& m);

double conic_value(const Conic& conic, double x, double y, double w);
// The polar line of p, the conic's matrix times p: the tangent at p when p lies on the conic.
demo::HomPoint2 polar_line(const Conic& conic, demo::HomPoint2 p);

double world_x(const WorldWindow& window, int j);
double world_y(const WorldWindow& window, int i);

// Paints black every pixel of the picture whose world point p has |line · p| < tolerance: a
// full pass over the picture.
void draw_line(std::uint8_t* picture, const WorldWindow& window, const demo::HomPoint2& line,
               double tolerance);

// Scans picture row i for the conic: a pixel with |conic value| < 3 eps is painted black, and
// with one draw of demo::rand in 50 its tangent is drawn with tolerance eps / 2.
void scan_row(std::uint8_t* picture, const WorldWindow& window, const Conic& conic, double eps,
              int i);

}  // namespace ovalscan
