#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "demo/random.hpp"
#include "demo/segment.hpp"
#include "program_run.hpp"

namespace {

using demo::Point2;

TEST(Tightround, PrintsTheSmallestDiscAroundItsTenThousandPoints) {
    // The program's points: the generator's initial state (seed 1), x then y for each point.
    demo::srand(1);
    std::vector<Point2> points(10000);
    for (Point2& p : points) {
        p.x = demo::rand() / 32767.0;
        p.y = demo::rand() / 32767.0;
    }

    // The points nearest the square's corners (0, 0) and (1, 1) along the diagonal are close to
    // √2 apart. If the disc on them as diameter holds every point, it is the smallest: no disc
    // that holds two points is narrower than their distance.
    Point2 low = points[0];
    Point2 high = points[0];
    for (const Point2& p : points) {
        if (p.x + p.y < low.x + low.y) low = p;
        if (p.x + p.y > high.x + high.y) high = p;
    }
    const Point2 centre = {(low.x + high.x) * 0.5, (low.y + high.y) * 0.5};
    const double radius = std::hypot(high.x - low.x, high.y - low.y) / 2;
    for (const Point2& p : points) {
        ASSERT_LE(std::hypot(p.x - centre.x, p.y - centre.y), radius * (1 + 1e-12))
            << p.x << "," << p.y;
    }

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
