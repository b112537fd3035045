/*
 * Tests the hull algorithm on small sets with known vertices, on a second point type with its own
 * traits, and on random scenes. The small cases compare exact vertex order, including the starting
 * vertex. The random scenes have no known answer, so they are checked by properties instead:
 * sorted input, coordinates in range, the printed count, and a hull that encloses every point.
 */
#include "convex_hull.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <vector>

#include "demo/random.hpp"

namespace {

using demo::Point2;

// The caller must pass points already sorted by x, because neither this helper nor convex_hull
// sorts them.
std::vector<Point2> hull_of(const std::vector<Point2>& sorted_points) {
    std::vector<Point2> hull;
    hullwrap::convex_hull(sorted_points.begin(), sorted_points.end(), std::back_inserter(hull),
                          hullwrap::HullTraits{});
    return hull;
}

// Hulls compared as lists of points, so a failure shows both.
std::vector<std::pair<double, double>> as_pairs(const std::vector<Point2>& points) {
    std::vector<std::pair<double, double>> pairs;
    for (const Point2& p : points) pairs.emplace_back(p.x, p.y);
    return pairs;
}

TEST(ConvexHull, SmallSetsGiveTheirVerticesCounterClockwiseFromTheUpperOne) {
    struct Case {
        const char* what;
        std::vector<Point2> points;  // sorted by x
        std::vector<Point2> hull;
    };
    // In the triangle, the lower pass first appends (0.5, 0.9), then pops it when (0.9, 0.1)
    // arrives, and the upper pass adds it again. It ends up last before the closing copy, so it
    // moves to the front of the result.
    const Case cases[] = {
        {"triangle", {{0.1, 0.1}, {0.5, 0.9}, {0.9, 0.1}}, {{0.5, 0.9}, {0.1, 0.1}, {0.9, 0.1}}},
        // An inner point is dropped.
        {"square with centre",
         {{0.1, 0.1}, {0.2, 0.8}, {0.5, 0.5}, {0.8, 0.2}, {0.9, 0.9}},
         {{0.2, 0.8}, {0.1, 0.1}, {0.8, 0.2}, {0.9, 0.9}}},
        // Two points on the bottom edge (zero cross products, all y exactly 0.1) stay.
        {"points on an edge",
         {{0.1, 0.1}, {0.3, 0.1}, {0.5, 0.9}, {0.7, 0.1}, {0.9, 0.1}},
         {{0.5, 0.9}, {0.1, 0.1}, {0.3, 0.1}, {0.7, 0.1}, {0.9, 0.1}}},
        {"points on an upper edge",
         {{0.1, 0.9}, {0.3, 0.9}, {0.5, 0.1}, {0.7, 0.9}, {0.9, 0.9}},
         {{0.3, 0.9}, {0.1, 0.9}, {0.5, 0.1}, {0.9, 0.9}, {0.7, 0.9}}},
        {"two points", {{0.2, 0.3}, {0.6, 0.7}}, {{0.6, 0.7}, {0.2, 0.3}}},
        {"no points", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(as_pairs(hull_of(c.points)), as_pairs(c.hull)) << c.what;
    }
}

// A traits class of another point type: the algorithm knows points only through it.
struct GridPoint {
    int column;
    int row;
};
struct GridTurn {
    bool operator()(const GridPoint& p, const GridPoint& q, const GridPoint& r) const {
        // Integer arithmetic makes this test exact for the small coordinates used here.
        return (q.column - p.column) * (r.row - p.row) - (q.row - p.row) * (r.column - p.column) >
               0;
    }
};
// Point and left_turn_object are the two names convex_hull takes from its traits, so a replacement
// must supply both.
struct GridTraits {
    using Point = GridPoint;
    GridTurn left_turn_object() const { return {}; }
};

TEST(ConvexHull, WorksOnAnyPointTypeThroughItsTraits) {
    // (2, 2) lies below the line from (1, 5) to (4, 0), which passes row 3.33 at column 2, so it
    // is inside and three vertices remain.
    const std::vector<GridPoint> points = {{0, 0}, {1, 5}, {2, 2}, {4, 0}};
    std::vector<GridPoint> hull;
    hullwrap::convex_hull(points.begin(), points.end(), std::back_inserter(hull), GridTraits{});
    ASSERT_EQ(hull.size(), 3u);
    EXPECT_EQ(hull[0].column, 1);
    EXPECT_EQ(hull[1].column, 0);
    EXPECT_EQ(hull[2].column, 4);

    // The returned position is the one after the last vertex written.
    std::vector<GridPoint> buffer(5, GridPoint{-1, -1});
    // The buffer has more slots than the hull needs; the -1 still in slot 3 shows that nothing was
    // written at the returned position.
    const auto after =
        hullwrap::convex_hull(points.begin(), points.end(), buffer.begin(), GridTraits{});
    EXPECT_EQ(after - buffer.begin(), 3);
    EXPECT_EQ(buffer[3].column, -1);
}

TEST(HullScene, RandomSetIsEnclosedByItsCountedHull) {
    demo::srand(2005);
    // The same scene is reused for all twenty sets, so points left over from the previous set
    // would break the size check.
    hullwrap::HullScene scene;
    for (int set = 0; set < 20; ++set) {
        std::ostringstream out;
        hullwrap::new_point_set(scene, out);
        ASSERT_EQ(scene.points.size(), 150u);
        EXPECT_TRUE(std::is_sorted(scene.points.begin(), scene.points.end(), hullwrap::x_less));
        for (const Point2& p : scene.points) {
            EXPECT_TRUE(p.x >= 0.1 && p.x <= 0.9 && p.y >= 0.1 && p.y <= 0.9);
        }
        EXPECT_EQ(out.str(), "Number of extreme points on the hull:" +
                                 std::to_string(scene.hull.size()) + "\n");
        ASSERT_GE(scene.hull.size(), 3u);
        // Counter-clockwise and closed: every point lies left of or on every edge.
        for (std::size_t e = 0; e < scene.hull.size(); ++e) {
            const Point2 a = scene.hull[e];
            // The modulo pairs the last vertex with the first, which closes the polygon.
            const Point2 b = scene.hull[(e + 1) % scene.hull.size()];
            for (const Point2& p : scene.points) {
                // The cross product is zero for a point on the edge and positive to its left; the
                // small negative bound leaves room for rounding.
                ASSERT_GE((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), -1e-12);
            }
        }
    }
}

}  // namespace
