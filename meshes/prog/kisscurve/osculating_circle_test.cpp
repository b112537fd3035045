/*
 * Checks the circle, the key handling and the captions without opening a window. Most tests set
 * point_x alone and send one key, since press_key recomputes the rest of the Scene; 'a' serves
 * where the point must stay put.
 */
#include "osculating_circle.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using kisscurve::Scene;

// Taking the caption function as a parameter lets one helper serve both. The returned string is a
// copy, so it outlives the local buffer.
std::string caption_of(void (*caption)(const Scene&, char (&)[256]), const Scene& scene) {
    char text[256];
    caption(scene, text);
    return text;
}

TEST(CircleThroughThree, PointsOfTheUnitCircle) {
    demo::Point2 centre;
    double radius = 0;
    // Here c1 = c2 = 0 and det = (−1)·0 − 1·(−2) = 2, which puts the centre at the origin.
    kisscurve::circle_through_three({1, 0}, {0, 1}, {-1, 0}, centre, radius);
    EXPECT_NEAR(centre.x, 0, 1e-15);
    EXPECT_NEAR(centre.y, 0, 1e-15);
    EXPECT_DOUBLE_EQ(radius, 1);
}

TEST(Kisscurve, StartsOneStepRightOfTheInflection) {
    Scene scene;
    std::ostringstream narration;
    EXPECT_EQ(kisscurve::press_key(scene, ';', narration), demo::KeyResult::redraw);
    EXPECT_EQ(narration.str(), "59\n");
    EXPECT_DOUBLE_EQ(scene.point_x, 0.51);
    EXPECT_EQ(caption_of(kisscurve::point_caption, scene),
              "Move the point on the curve using arrows (x=0.510,y=0.500).");
    // The samples at 0.50, 0.51 and 0.52 rise above 0.5 by 0, 0.000005 and 0.00004. Their second
    // difference, 0.00003 over 0.01², is the curvature 0.3.
    EXPECT_EQ(caption_of(kisscurve::circle_caption, scene), "Radius=3.333 Curvature=0.300");
}

TEST(Kisscurve, KeysMoveWrapOrOnlyRecompute) {
    struct Case {
        double from;
        unsigned char key;
        double to;
        const char* echo;
    };
    // The last two cases leave [0, 1], at 1.005 and −0.005, and land exactly on the opposite end.
    for (const Case& c :
         {Case{0.3, '+', 0.31, "43\n"}, Case{0.3, '-', 0.29, "45\n"}, Case{0.3, 'a', 0.3, "97\n"},
          Case{0.995, ';', 0, "59\n"}, Case{0.005, '-', 1, "45\n"}}) {
        Scene scene;
        scene.point_x = c.from;
        std::ostringstream narration;
        kisscurve::press_key(scene, c.key, narration);
        EXPECT_DOUBLE_EQ(scene.point_x, c.to) << c.key << " from " << c.from;
        EXPECT_EQ(narration.str(), c.echo);
        EXPECT_DOUBLE_EQ(scene.point_y, kisscurve::curve_y(scene.point_x));
        EXPECT_DOUBLE_EQ(scene.curvature, 1 / scene.radius);
    }
}

TEST(Kisscurve, RadiusAtTheEndsAndNearTheTightestBends) {
    // Curvature of y = 5 (x − 0.5)³ + 0.5 is |y''| / (1 + y'²)^1.5 with y' = 15 (x − 0.5)² and
    // y'' = 30 (x − 0.5): at x = 0, 15 / (1 + 3.75²)^1.5 ≈ 0.2566, a radius of about 3.897.
    for (double x : {0.0, 1.0}) {
        Scene scene;
        scene.point_x = x;
        std::ostringstream narration;
        kisscurve::press_key(scene, 'a', narration);
        EXPECT_NEAR(scene.radius, 3.897, 0.005) << x;
    }
    Scene scene;
    // Here y' = 15 × 0.17² ≈ 0.434 and |y''| = 5.1, so the exact radius is about 0.254; the
    // tolerance also covers the three-point estimate.
    scene.point_x = 0.33;
    std::ostringstream narration;
    kisscurve::press_key(scene, 'a', narration);
    EXPECT_NEAR(scene.radius, 0.25, 0.01);
}

TEST(Kisscurve, CurveIsDrawnAs1001Dots) {
    // Single-precision steps of 0.001 fall just short of 1 after the thousandth addition.
    const auto samples = kisscurve::curve_samples();
    // The start at 0 counts too, hence one more dot than additions.
    EXPECT_EQ(samples.size(), 1001u);
    EXPECT_EQ(samples.front().x, 0);
    EXPECT_LT(samples.back().x, 1);
}

}  // namespace
