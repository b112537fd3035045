/*
 * Works out in this process what the program should print, then runs the program and compares its
 * whole output. Both sides must draw the same points from the seeded generator, so the seeding
 * comes before the first draw. The matrix and mapped points are computed here too, which leaves no
 * numbers written into the expected text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "demo/homography.hpp"
#include "demo/random.hpp"
#include "program_run.hpp"
#include "scaled_rigid.hpp"

namespace {

using demo::HomPoint2;

// Default stream precision rounds to six significant digits, so 0.1234567 reads 0.123457 and tiny
// arithmetic differences vanish.
std::string text(const HomPoint2& p) {
    std::ostringstream out;
    out << "[" << p.x << "," << p.y << " |" << p.w << "]";
    return out.str();
}

TEST(Pairalign, PrintsTheMatrixAndShowsEachEndpointLandingOnItsTarget) {
    // The same four points the program draws: seed 1234, then P1, P2, Q1, Q2, x before y.
    demo::srand(1234);
    // Separate statements fix the draw order; as arguments of one call they could be evaluated in
    // any order.
    const HomPoint2 p1 = pairalign::random_hom_point();
    const HomPoint2 p2 = pairalign::random_hom_point();
    const HomPoint2 q1 = pairalign::random_hom_point();
    const HomPoint2 q2 = pairalign::random_hom_point();
    demo::Matrix3 m{};
    pairalign::scaled_rigid_from_segments(p1, p2, q1, q2, m);

    std::ostringstream matrix;
    // Entries lie row by row: m[5] is row 1, column 2.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) matrix << m[3 * i + j] << " ";
        matrix << "\n";
    }
    const std::string mapped1 = text(pairalign::apply_transform(p1, m));
    const std::string mapped2 = text(pairalign::apply_transform(p2, m));
    // At six digits the mapped endpoints read exactly like their targets.
    EXPECT_EQ(mapped1, text(q1));
    EXPECT_EQ(mapped2, text(q2));

    // The bottom row must print exact zeros before m[8]; even a negative zero would show as -0 and
    // fail.
    std::ostringstream scale;
    scale << "0 0 " << m[8] << " \n";
    EXPECT_TRUE(matrix.str().ends_with(scale.str()));

    const std::string expected = lumenfold_test::banner + "Scaled rigid transformation:\n" +
                                 matrix.str() + "\n\nChecking...\n" + "P1 " + text(p1) +
                                 " should match to Q1 " + text(q1) + " :" + mapped1 + "\n" + "P2 " +
                                 text(p2) + " should match to Q2 " + text(q2) + " :" + mapped2 +
                                 "\n" + "Press Return key\n";

    const auto run = lumenfold_test::run_program(
        "pairalign", lumenfold_test::make_scratch_folder("pairalign_run"));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "");
}

}  // namespace
