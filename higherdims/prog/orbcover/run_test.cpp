#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "approximate_ball.hpp"
#include "demo/random.hpp"
#include "program_run.hpp"

namespace {

using orbcover::PointD;

TEST(Orbcover, PrintsTheBallAroundTwoHundredPointsInDimensionHundred) {
    // The program's draws: seed 2005, then 200 points of 100 coordinates each, point 0 first.
    demo::srand(2005);
    auto points = std::make_unique<PointD[]>(200);
    for (int j = 0; j < 200; ++j) orbcover::random_point(points[j]);
    PointD centre{};
    double radius = 0;
    orbcover::approximate_ball(points.get(), 200, centre, radius, 10000);

    // No ball around the points is smaller than half the widest pair, and the result is within
    // 1 + ε of the smallest, which is no larger than the ball about the cube's centre.
    PointD cube_centre;
    cube_centre.fill(0.5);
    double widest_pair = 0;
    double reach_from_cube_centre = 0;
    for (int i = 0; i < 200; ++i) {
        reach_from_cube_centre =
            std::max(reach_from_cube_centre, orbcover::distance_d(cube_centre, points[i]));
        for (int j = 0; j < i; ++j) {
            widest_pair = std::max(widest_pair, orbcover::distance_d(points[i], points[j]));
        }
    }
    EXPECT_GE(radius, widest_pair / 2);
    EXPECT_LE(radius, 1.01 * reach_from_cube_centre);

    std::ostringstream results;
    results << "The radius r of the ball is:" << radius << "\n"
            << "r is guaranteed to be less than 1.01r*, where r* is the optimal radius\n"
            << "Circumcenter:[";
    for (const double c : centre) results << c << " ";
    results << "]\n";
    const std::string expected = lumenfold_test::banner +
                                 "Implementation of Badoiu-Clarkson algorithm for computing\n"
                                 "a small enclosing ball in large dimensions.\n"
                                 "\n"
                                 "Create a set of 200 points in dimension 100\n"
                                 "Epsilon=0.01 Nb of iterations:10000\n"
                                 "Be patient...\n" +
                                 results.str() + "Press Return key\n";

    const auto run = lumenfold_test::run_program(
        "orbcover", lumenfold_test::make_scratch_folder("orbcover_run"));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

}  // namespace
