#include "approximate_ball.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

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

namespace {

// The points stored coordinate by coordinate: entry k × n + j is coordinate k of point j, so the
// kth coordinates of all n points lie side by side.
std::vector<double> coordinate_major(const PointD* points, std::size_t n) {
    std::vector<double> by_coordinate(dimension * n);
    for (std::size_t j = 0; j < n; ++j) {
        for (int k = 0; k < dimension; ++k) by_coordinate[k * n + j] = points[j][k];
    }
    return by_coordinate;
}

// The squared distances from the centre to all n points at once. Each pass over the points adds
// two coordinates' squared differences to every sum, a loop the compiler runs several points
// wide. Each sum still adds its terms one by one in index order from zero (a + b + c is
// (a + b) + c), so its square root is bit for bit distance_d (centre, point j).
void squared_distances(const PointD& centre, const std::vector<double>& by_coordinate,
                       std::vector<double>& sums) {
    static_assert(dimension % 2 == 0, "the coordinates go in pairs");
    const std::size_t n = sums.size();
    std::fill(sums.begin(), sums.end(), 0.0);
    for (int k = 0; k < dimension; k += 2) {
        const double c0 = centre[k];
        const double c1 = centre[k + 1];
        const double* row0 = by_coordinate.data() + k * n;
        const double* row1 = row0 + n;
        double* sum = sums.data();
        for (std::size_t j = 0; j < n; ++j) {
            sum[j] = sum[j] + (c0 - row0[j]) * (c0 - row0[j]) + (c1 - row1[j]) * (c1 - row1[j]);
        }
    }
}

}  // namespace

void approximate_ball(const PointD* points, int n, PointD& centre, double& radius, int iterations) {
    // Both made once: the loop itself allocates nothing.
    const std::vector<double> by_coordinate = coordinate_major(points, n);
    std::vector<double> sums(n);

    centre = points[0];
    for (int i = 0; i < iterations; ++i) {
        squared_distances(centre, by_coordinate, sums);
        double best = std::sqrt(sums[0]);
        int farthest = 0;
        for (int j = 1; j < n; ++j) {
            const double d = std::sqrt(sums[j]);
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
