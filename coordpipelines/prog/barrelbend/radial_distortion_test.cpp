/*
 * Checks the distortion formula first, then the circle built from it, then the keys and the
 * caption, all without a window. Expected radii are worked out by hand, including zero and
 * negative ones, where the circle collapses or turns over.
 */
#include "radial_distortion.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using barrelbend::distorted_radius;

TEST(RadialDistortion, RadiusForEachSignOfKappa) {
    struct Case {
        double kappa1, r, expected;
    };
    // r + kappa1 r³: 100 + 0.0001 × 10^6 = 200; 400 + 0.0001 × 6.4e7 = 6800; 200 − 800 = −600.
    for (const Case& c : {Case{0, 123, 123}, Case{0.0001, 100, 200}, Case{0.0001, 400, 6800},
                          Case{-0.0001, 100, 0}, Case{-0.0001, 200, -600}}) {
        // A tolerance is needed because 0.0001 has no exact binary form.
        EXPECT_NEAR(distorted_radius(c.kappa1, c.r), c.expected, 1e-9) << c.kappa1 << " " << c.r;
    }
    // With kappa1 = −0.0001 the radius peaks at r = √(1 / (3 × 0.0001)) ≈ 57.7, about 38.5.
    EXPECT_NEAR(distorted_radius(-0.0001, std::sqrt(1 / 0.0003)), 38.49, 0.01);
}

TEST(RadialDistortion, CircleStaysACircleTurnedWhenNegative) {
    const auto circle = barrelbend::distorted_circle(-0.0001, 400, 400, 200);
    ASSERT_EQ(circle.size(), 100u);
    EXPECT_DOUBLE_EQ(circle[0].x, 400 - 600);  // θ = 0 lands on the opposite side
    EXPECT_NEAR(circle[0].y, 400, 1e-9);
    // The distance drops the sign of ρ = −600, so this checks the shape while the first vertex
    // above checks the half turn.
    for (const demo::Point2& p : circle) EXPECT_NEAR(std::hypot(p.x - 400, p.y - 400), 600, 1e-9);
}

TEST(RadialDistortion, KeysAndCaption) {
    double kappa1 = 0;
    EXPECT_EQ(barrelbend::press_key(kappa1, '>'), demo::KeyResult::redraw);
    EXPECT_EQ(kappa1, 0.0001);
    barrelbend::press_key(kappa1, '<');
    // Exact equality holds because the one step added to zero is the same double that is then
    // subtracted.
    EXPECT_EQ(kappa1, 0);  // back to exactly zero
    barrelbend::press_key(kappa1, 'x');
    EXPECT_EQ(kappa1, 0);
    EXPECT_EQ(barrelbend::press_key(kappa1, 'q'), demo::KeyResult::quit);
    EXPECT_EQ(barrelbend::press_key(kappa1, 'Q'), demo::KeyResult::redraw);

    char text[256];
    barrelbend::kappa_caption(0, text);
    EXPECT_EQ(std::string(text), "Radial distortions. kappa1=0.000000e+00");
    // Ten additions may leave a rounding error in kappa1, far below the six decimals that the
    // caption prints.
    for (int k = 0; k < 10; ++k) barrelbend::press_key(kappa1, '>');
    barrelbend::kappa_caption(kappa1, text);
    EXPECT_EQ(std::string(text), "Radial distortions. kappa1=1.000000e-03");
    barrelbend::kappa_caption(-0.0001, text);
    EXPECT_EQ(std::string(text), "Radial distortions. kappa1=-1.000000e-04");
}

}  // namespace
