#include "approximate_ball.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "demo/random.hpp"

namespace {

using orbcover::PointD;

// The point with the given coordinates first and zeros after them.
PointD point(std::initializer_list<double> leading) {
    PointD p{};
    int k = 0;
    for (double c : leading) p[k++] = c;
    return p;
}

struct Ball {
    PointD centre;
    double radius = -1;
};

Ball ball_after(const std::vector<PointD>& points, int iterations) {
    Ball ball;
    ball.centre.fill(-9);
    orbcover::approximate_ball(points.data(), static_cast<int>(points.size()), ball.centre,
                               ball.radius, iterations);
    return ball;
}

TEST(ApproximateBall, FirstMoveLandsOnThePointFarthestFromTheFirst) {
    struct Case {
        const char* what;
        std::vector<PointD> points;
        int farthest;
        double distance;
    };
    const Case cases[] = {
        {"the last point", {point({}), point({1}), point({0, 2}), point({0, 0, 3})}, 3, 3},
        {"a middle point", {point({1, 1}), point({4, 5}), point({1, 2}), point({2, 1})}, 1, 5},
        {"a tie goes to the lowest index",
         {point({}), point({0, 0, 2}), point({2}), point({0, 2})},
         1,
         2},
    };
    for (const Case& c : cases) {
        const Ball ball = ball_after(c.points, 1);
        EXPECT_EQ(ball.centre, c.points[c.farthest]) << c.what;
        EXPECT_EQ(ball.radius, c.distance) << c.what;
    }
}

TEST(ApproximateBall, LaterMovesShrinkTowardsTheFarthestPoint) {
    // Two points 4 apart: the first move jumps to the far one, the second goes halfway back,
    // the third a third of the way towards whichever end is then farther.
    const std::vector<PointD> points = {point({}), point({4})};
    EXPECT_EQ(ball_after(points, 2).centre, point({2}));
    const Ball third = ball_after(points, 3);
    EXPECT_EQ(third.radius, 2);  // measured from the midpoint, before the third move
    EXPECT_NEAR(third.centre[0], 2 - 2.0 / 3, 1e-15);
}

TEST(ApproximateBall, RadiusIsWithinOnePercentAfterTenThousandIterations) {
    // The ten unit vectors e0..e9: the smallest ball has centre (0.1, …, 0.1, 0, …) and radius
    // √(1 − 1/10).
    std::vector<PointD> points(10, PointD{});
    for (int i = 0; i < 10; ++i) points[i][i] = 1;
    const Ball ball = ball_after(points, orbcover::iteration_count(0.01));
    const double optimal = std::sqrt(0.9);
    EXPECT_GE(ball.radius, optimal);
    EXPECT_LE(ball.radius, 1.01 * optimal);
    // Any centre c has a farthest point at least √(r*² + |c − c*|²) away, which bounds how far
    // the final centre may be from the best one.
    PointD best{};
    for (int k = 0; k < 10; ++k) best[k] = 0.1;
    double reach = 0;
    for (const PointD& p : points) reach = std::max(reach, orbcover::distance_d(ball.centre, p));
    EXPECT_LE(reach, 1.01 * optimal);
    EXPECT_LE(orbcover::distance_d(ball.centre, best), std::sqrt(reach * reach - 0.9) + 1e-9);
    for (int k = 10; k < orbcover::dimension; ++k) EXPECT_EQ(ball.centre[k], 0) << k;
}

// orbcover's points: seed 2005, then 200 points, point 0 first.
std::vector<PointD> orbcover_points() {
    demo::srand(2005);
    std::vector<PointD> points(200);
    for (PointD& p : points) orbcover::random_point(p);
    return points;
}

TEST(ApproximateBall, MeasuresEachDistanceToTheLastBitAsDistanceDDoes) {
    // The radius after t iterations is the farthest distance from the centre left by t − 1 of
    // them (after none, point 0 itself).
    const std::vector<PointD> points = orbcover_points();
    for (const int t : {1, 2, 3, 50}) {
        const PointD centre = ball_after(points, t - 1).centre;
        double farthest = 0;
        for (const PointD& p : points)
            farthest = std::max(farthest, orbcover::distance_d(centre, p));
        EXPECT_EQ(ball_after(points, t).radius, farthest) << t;
    }
}

TEST(ApproximateBall, OrbcoversBallLiesBetweenItsBounds) {
    const std::vector<PointD> points = orbcover_points();
    const Ball ball = ball_after(points, orbcover::iteration_count(0.01));

    // No ball around the points is smaller than half the widest pair, and the result is within
    // 1 + ε of the smallest, which is no larger than the ball about the cube's centre.
    PointD cube_centre;
    cube_centre.fill(0.5);
    double widest_pair = 0;
    double reach_from_cube_centre = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        reach_from_cube_centre =
            std::max(reach_from_cube_centre, orbcover::distance_d(cube_centre, points[i]));
        for (std::size_t j = 0; j < i; ++j) {
            widest_pair = std::max(widest_pair, orbcover::distance_d(points[i], points[j]));
        }
    }
    EXPECT_GE(ball.radius, widest_pair / 2);
    EXPECT_LE(ball.radius, 1.01 * reach_from_cube_centre);
}

TEST(ApproximateBall, IterationCountIsTheCeilingOfOneOverEpsilonSquared) {
    EXPECT_EQ(orbcover::iteration_count(0.01), 10000);
    EXPECT_EQ(orbcover::iteration_count(0.1), 100);
    EXPECT_EQ(orbcover::iteration_count(0.5), 4);
    EXPECT_EQ(orbcover::iteration_count(0.3), 12);  // 1 / 0.09 = 11.1…
}

TEST(DistanceD, SumsOverAllHundredCoordinates) {
    PointD a{};
    PointD b{};
    b.fill(1);
    EXPECT_EQ(orbcover::distance_d(a, b), 10);
    b[99] = 2;
    EXPECT_EQ(orbcover::distance_d(a, b), std::sqrt(103.0));
}

TEST(RandomPoint, DrawsTheCoordinatesInIndexOrder) {
    // Seeded with 5, the generator draws 54, 28693, 12255 first and 31385 hundredth.
    demo::srand(5);
    PointD p;
    orbcover::random_point(p);
    EXPECT_EQ(p[0], 54 / 32767.0);
    EXPECT_EQ(p[1], 28693 / 32767.0);
    EXPECT_EQ(p[2], 12255 / 32767.0);
    EXPECT_EQ(p[99], 31385 / 32767.0);

    demo::srand(5);
    PointD expected;
    for (double& c : expected) c = demo::uniform01();
    EXPECT_EQ(p, expected);
}

}  // namespace
