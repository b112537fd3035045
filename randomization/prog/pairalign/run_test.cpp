#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "demo/homography.hpp"
#include "demo/random.hpp"
#include "program_run.hpp"

namespace {

using demo::HomPoint2;

std::string text(const HomPoint2& p) {
    std::ostringstream out;
    out << "[" << p.x << "," << p.y << " |" << p.w << "]";
    return out.str();
}

TEST(Pairalign, PrintsTheMatrixAndShowsEachEndpointLandingOnItsTarget) {
    // The program's points: seed 1234, then P1, P2, Q1, Q2, x before y.
    demo::srand(1234);
    HomPoint2 points[4];
    for (HomPoint2& p : points) {
        p.x = demo::rand() / 32767.0;
        p.y = demo::rand() / 32767.0;
        p.w = 1;
    }
    const auto& [p1, p2, q1, q2] = points;

    // The matrix from its meaning: a turn by the angle from direction P1P2 to direction Q1Q2,
    // the ratio of lengths |P1P2| / |Q1Q2| kept as the third row, and the translation that
    // sends P1 to that ratio times Q1, which the division by the third coordinate makes Q1.
    const double turn = std::atan2(q2.y - q1.y, q2.x - q1.x) - std::atan2(p2.y - p1.y, p2.x - p1.x);
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const double ratio =
        std::hypot(p2.x - p1.x, p2.y - p1.y) / std::hypot(q2.x - q1.x, q2.y - q1.y);
    const double matrix[9] = {c, -s, ratio * q1.x - (c * p1.x - s * p1.y),
                              s, c,  ratio * q1.y - (s * p1.x + c * p1.y),
                              0, 0,  ratio};
    std::ostringstream rows;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) rows << matrix[3 * i + j] << " ";
        rows << "\n";
    }

    // Each endpoint lands on its target, so at six digits the mapped point reads as the target.
    const std::string expected = lumenfold_test::banner + "Scaled rigid transformation:\n" +
                                 rows.str() + "\n\nChecking...\n" + "P1 " + text(p1) +
                                 " should match to Q1 " + text(q1) + " :" + text(q1) + "\n" +
                                 "P2 " + text(p2) + " should match to Q2 " + text(q2) + " :" +
                                 text(q2) + "\n" + "Press Return key\n";

    const auto run = lumenfold_test::run_program(
        "pairalign", lumenfold_test::make_scratch_folder("pairalign_run"));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

}  // namespace
