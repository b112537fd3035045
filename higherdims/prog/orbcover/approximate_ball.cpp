#include "approximate_ball.hpp"

#include <cmath>

#include "demo/random.hpp"

namespace orbcover {

int iteration_count(double epsilon) {
    return static_cast<int>(std::ceil(1 / (epsilon * epsilon)));
}

double distance_d(const PointD& a, const PointD& b) {
    double sum = 0;
    for (int k = 0; k < dimension; ++k) sum += (a[k] - b[k]) * (a[k] - b[k]);
    return std::sqrt(sum);
}

void random_point(PointD& p) {
    for (double& coordinate : p) coordinate = demo::uniform01();
}

void approximate_ball(const PointD* points, int n, PointD& centre, double& radius, int iterations) {
    centre = points[0];
    for (int i = 0; i < iterations; ++i) {
        double best = distance_d(centre, points[0]);
        int farthest = 0;
        for (int j = 1; j < n; ++j) {
            const double d = distance_d(centre, points[j]);
            if (d > best) {
                best = d;
                farthest = j;
            }
        }
        radius = best;

        const double f = 1 / (i + 1.0);
        for (int k = 0; k < dimension; ++k) {
            centre[k] = f * (points[farthest][k] - centre[k]) + centre[k];
        }
    }
}

}  // namespace orbcover
