#include "enclosing_disc.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "demo/random.hpp"

namespace {

using demo::Point2;

struct Disc {
    Point2 centre;
    double radius = -1;
};

Disc smallest_disc(std::vector<Point2> points) {
    Point2 boundary[3];
    Disc disc;
    tightround::enclosing_disc(points.data(), static_cast<int>(points.size()), boundary, 0,
                               disc.centre, disc.radius);
    return disc;
}

// Runs work on a thread whose whole stack is stack_bytes.
void run_on_stack(std::size_t stack_bytes, std::function<void()> work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stack_bytes), 0);
    const auto start = [](void* job) -> void* {
        (*static_cast<std::function<void()>*>(job))();
        return nullptr;
    };
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attributes, start, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// The points of tightround's run: 10000 draws of x then y from the generator's initial state.
std::vector<Point2> unit_square_points(int count) {
    demo::srand(1);
    std::vector<Point2> points(count);
    for (Point2& p : points) {
        p.x = demo::uniform01();
        p.y = demo::uniform01();
    }
    return points;
}

// The disc holds every point, and it cannot shrink: the points on its circle leave no gap of
// more than half a turn around the centre, so the centre lies in their convex hull.
void expect_smallest_enclosing(const std::vector<Point2>& points, const Disc& disc) {
    const double slack = 1e-12 * disc.radius;
    std::vector<double> angles;
    for (const Point2& p : points) {
        const double d = std::hypot(p.x - disc.centre.x, p.y - disc.centre.y);
        ASSERT_LE(d, disc.radius + slack) << p.x << "," << p.y;
        if (d >= disc.radius - slack)
            angles.push_back(std::atan2(p.y - disc.centre.y, p.x - disc.centre.x));
    }
    ASSERT_GE(angles.size(), 2u);
    std::sort(angles.begin(), angles.end());
    double widest_gap = angles.front() + 2 * std::numbers::pi - angles.back();
    for (std::size_t i = 1; i < angles.size(); ++i) {
        widest_gap = std::max(widest_gap, angles[i] - angles[i - 1]);
    }
    EXPECT_LE(widest_gap, std::numbers::pi + 1e-9);
}

TEST(EnclosingDisc, FewPoints) {
    const double root3 = std::sqrt(3.0);
    struct Case {
        const char* what;
        std::vector<Point2> points;
        Disc expected;
    };
    const Case cases[] = {
        {"one point: radius 0 there", {{0.3, 0.4}}, {{0.3, 0.4}, 0}},
        {"two points: their segment is the diameter", {{0, 0}, {2, 0}}, {{1, 0}, 1}},
        {"right triangle: the hypotenuse", {{0, 0}, {4, 0}, {0, 3}}, {{2, 1.5}, 2.5}},
        {"obtuse triangle: the longest side", {{0, 0}, {4, 0}, {2, 0.5}}, {{2, 0}, 2}},
        {"equilateral triangle: the circumcircle",
         {{0, 0}, {2, 0}, {1, root3}},
         {{1, 1 / root3}, 2 / root3}},
        {"square and its centre",
         {{0, 0}, {1, 0}, {0.5, 0.5}, {1, 1}, {0, 1}},
         {{0.5, 0.5}, std::sqrt(0.5)}},
    };
    for (const Case& c : cases) {
        // Every start of the generator takes the points in another order; the disc is the same.
        for (unsigned int seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            demo::srand(seed);
            const Disc disc = smallest_disc(c.points);
            EXPECT_NEAR(disc.centre.x, c.expected.centre.x, 1e-12) << c.what << ", seed " << seed;
            EXPECT_NEAR(disc.centre.y, c.expected.centre.y, 1e-12) << c.what << ", seed " << seed;
            EXPECT_NEAR(disc.radius, c.expected.radius, 1e-12) << c.what << ", seed " << seed;
        }
    }
}

TEST(EnclosingDisc, CircleThroughThreePoints) {
    Point2 centre;
    double radius = 0;
    tightround::disc_from_three({1, 0}, {0, 1}, {-1, 0}, centre, radius);
    EXPECT_EQ(centre.x, 0);
    EXPECT_EQ(centre.y, 0);
    EXPECT_EQ(radius, 1);
    tightround::disc_from_three({3, 7}, {5, 5}, {7, 7}, centre, radius);
    EXPECT_NEAR(centre.x, 5, 1e-12);
    EXPECT_NEAR(centre.y, 7, 1e-12);
    EXPECT_NEAR(radius, 2, 1e-12);
}

TEST(EnclosingDisc, PointExactlyOnTheCircleStaysOutOfTheBoundary) {
    // The boundary already fixes the disc on diameter (0, 0)–(2, 0). A point at distance exactly
    // 1 from its centre counts as inside; one just beyond becomes the third boundary point.
    struct Case {
        Point2 point;
        bool joins_boundary;
    };
    for (const Case& c : {Case{{1, 1}, false}, Case{{2, 0}, false}, Case{{1, 1.000001}, true}}) {
        Point2 points[1] = {c.point};
        const Point2 sentinel = {-7, -7};
        Point2 boundary[3] = {{0, 0}, {2, 0}, sentinel};
        Point2 centre;
        double radius = 0;
        tightround::enclosing_disc(points, 1, boundary, 2, centre, radius);
        EXPECT_EQ(boundary[2].x, c.joins_boundary ? c.point.x : sentinel.x) << c.point.y;
        EXPECT_EQ(boundary[2].y, c.joins_boundary ? c.point.y : sentinel.y) << c.point.y;
        if (!c.joins_boundary) {
            EXPECT_EQ(centre.x, 1);
            EXPECT_EQ(centre.y, 0);
            EXPECT_EQ(radius, 1);
        }
    }
}

TEST(EnclosingDisc, RandomSetsLieInsideTheSmallestDisc) {
    // A thin tilted strip, points on a circle (many of them on the answer's circle) and a cloud.
    std::vector<std::vector<Point2>> sets(3);
    demo::srand(2024);
    for (int i = 0; i < 3000; ++i) {
        const double t = demo::uniform01();
        sets[0].push_back({3 * t, 1 + 0.5 * t + 0.01 * demo::uniform01()});
    }
    for (int i = 0; i < 64; ++i) {
        const double a = 2 * std::numbers::pi * demo::uniform01();
        sets[1].push_back({std::cos(a), std::sin(a)});
    }
    for (int i = 0; i < 500; ++i) {
        sets[2].push_back({demo::uniform01() * demo::uniform01(), demo::uniform01()});
    }
    for (const auto& points : sets) {
        expect_smallest_enclosing(points, smallest_disc(points));
    }
}

TEST(EnclosingDisc, TenThousandLevelsFitInAnEightMebibyteStack) {
    // tightround's own run: one nested call per point, on a stack no larger than a default one.
    const std::vector<Point2> points = unit_square_points(10000);
    Disc disc;
    run_on_stack(8 << 20, [&] { disc = smallest_disc(points); });
    expect_smallest_enclosing(points, disc);

    // Its circle has as diameter the points nearest the corners (0, 0) and (1, 1): point 8514,
    // drawn as (65, 229), and point 26, drawn as (32662, 32757), over 32767.
    const Point2 low = {65 / 32767.0, 229 / 32767.0};
    const Point2 high = {32662 / 32767.0, 32757 / 32767.0};
    EXPECT_EQ(points[8514].x, low.x);
    EXPECT_EQ(points[8514].y, low.y);
    EXPECT_EQ(points[26].x, high.x);
    EXPECT_EQ(points[26].y, high.y);
    EXPECT_NEAR(disc.centre.x, (low.x + high.x) / 2, 1e-12);
    EXPECT_NEAR(disc.centre.y, (low.y + high.y) / 2, 1e-12);
    EXPECT_NEAR(disc.radius, std::hypot(high.x - low.x, high.y - low.y) / 2, 1e-12);
}

}  // namespace
