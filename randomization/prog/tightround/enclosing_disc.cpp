#include "enclosing_disc.hpp"

#include <cmath>

#include "demo/random.hpp"

namespace tightround {

using demo::Point2;

void enclosing_disc(Point2* points, int n, Point2* boundary, int nb, Point2& centre,
                    double& radius) {
    if (nb == 3) {
        disc_from_three(boundary[0], boundary[1], boundary[2], centre, radius);
    } else if (n == 1 && nb == 0) {
        centre = points[0];
        radius = 0;
    } else if (n == 2 && nb == 0) {
        disc_from_two(points[0], points[1], centre, radius);
    } else if (n == 0 && nb == 2) {
        disc_from_two(boundary[0], boundary[1], centre, radius);
    } else if (n == 1 && nb == 1) {
        disc_from_two(boundary[0], points[0], centre, radius);
    } else if (n + nb > 2) {
        // Drawing the next point at random at every level shuffles the array as the recursion
        // goes deeper. The deeper calls write their disc straight into this level's result, so
        // no disc is kept in the frame: 10000 nested levels must fit in an ordinary stack.
        const int k = demo::rand() % n;
        if (k != 0) swap_points(points[0], points[k]);
        enclosing_disc(points + 1, n - 1, boundary, nb, centre, radius);
        if (point_distance(centre, points[0]) > radius) {
            boundary[nb] = points[0];
            enclosing_disc(points + 1, n - 1, boundary, nb + 1, centre, radius);
        }
    }
}

void disc_from_two(Point2 a, Point2 b, Point2& centre, double& radius) {
    centre = {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
    radius = point_distance(a, centre);
}

void disc_from_three(Point2 q0, Point2 q1, Point2 q2, Point2& centre, double& radius) {
    const double dx1 = q1.x - q0.x;
    const double dy1 = q1.y - q0.y;
    const double dx2 = q2.x - q0.x;
    const double dy2 = q2.y - q0.y;
    const double s1 = (q1.x + q0.x) * dx1 * 0.5 + (q1.y + q0.y) * dy1 * 0.5;
    const double s2 = (q2.x + q0.x) * dx2 * 0.5 + (q2.y + q0.y) * dy2 * 0.5;
    const double det = dx1 * dy2 - dy1 * dx2;
    centre = {(dy2 * s1 - dy1 * s2) / det, (dx1 * s2 - dx2 * s1) / det};
    radius = point_distance(q0, centre);
}

double point_distance(Point2 p, Point2 q) {
    return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
}

void swap_points(Point2& p, Point2& q) {
    const Point2 t = p;
    p = q;
    q = t;
}

}  // namespace tightround
