#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "demo/random.hpp"
#include "demo/segment.hpp"
#include "enclosing_disc.hpp"
#include "program_run.hpp"

namespace {

using demo::Point2;

TEST(Tightround, PrintsTheSmallestDiscAroundItsTenThousandPoints) {
    // The program's draws: the generator's initial state (seed 1), x then y for each point, and
    // the shuffle continuing the same sequence.
    demo::srand(1);
    std::vector<Point2> points(10000);
    for (Point2& p : points) {
        p.x = demo::rand() / 32767.0;
        p.y = demo::rand() / 32767.0;
    }
    const std::vector<Point2> drawn = points;
    Point2 boundary[3];
    Point2 centre = {0, 0};
    double radius = 0;
    tightround::enclosing_disc(points.data(), 10000, boundary, 0, centre, radius);

    // The square's own circle holds every point, so the smallest disc is no larger; and it is at
    // least half as wide as the points farthest apart along either diagonal (with this draw the
    // first pair is its diameter: equal up to rounding).
    const double slack = 1 + 1e-12;
    EXPECT_LE(radius, std::sqrt(0.5) * slack);
    Point2 low_sum = drawn[0], high_sum = drawn[0], low_difference = drawn[0],
           high_difference = drawn[0];
    for (const Point2& p : drawn) {
        ASSERT_LE(std::hypot(p.x - centre.x, p.y - centre.y), radius * slack);
        if (p.x + p.y < low_sum.x + low_sum.y) low_sum = p;
        if (p.x + p.y > high_sum.x + high_sum.y) high_sum = p;
        if (p.x - p.y < low_difference.x - low_difference.y) low_difference = p;
        if (p.x - p.y > high_difference.x - high_difference.y) high_difference = p;
    }
    EXPECT_GE(radius * slack, std::hypot(high_sum.x - low_sum.x, high_sum.y - low_sum.y) / 2);
    EXPECT_GE(
        radius * slack,
        std::hypot(high_difference.x - low_difference.x, high_difference.y - low_difference.y) / 2);

    std::ostringstream disc;
    disc << "Center (" << centre.x << "," << centre.y << ") rad=" << radius << "\n";
    const std::string expected = lumenfold_test::banner +
                                 "Compute the smallest enclosing ball of a 2D point set.\n"
                                 "Randomized optimization: Tightround\n" +
                                 disc.str() + "Press Return key\n";

    const auto run = lumenfold_test::run_program(
        "tightround", lumenfold_test::make_scratch_folder("tightround_run"));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

}  // namespace
