/*
 * Checks the icosahedron's tables, its subdivision and the animation state without opening a
 * window. The geometric tests rest on outward_turn, whose sign tells whether a triangle's corners
 * run counter-clockwise seen from outside; it is applied to the 20 faces and then to the leaves
 * made from them. The state tests call advance_angle, couple_level and press_key by hand, in the
 * orders that frames, idle calls and keys can produce.
 */
#include "icosahedron.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

using icofacet::Vertex;

Vertex minus(const Vertex& a, const Vertex& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double dot(const Vertex& a, const Vertex& b) {
    // Each factor is widened first, and the product of two floats is exact in double, so the tight
    // tolerances measure the vertices and not this sum.
    return double{a[0]} * b[0] + double{a[1]} * b[1] + double{a[2]} * b[2];
}

// Positive when p, q, r turn counter-clockwise seen from outside the origin.
double outward_turn(const Vertex& p, const Vertex& q, const Vertex& r) {
    const Vertex u = minus(q, p);
    const Vertex v = minus(r, p);
    const Vertex n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                      u[0] * v[1] - u[1] * v[0]};
    // The cross product is the triangle's normal, and the corner sum is three times its centre.
    // Only the sign matters, so neither is scaled.
    return dot(n, {p[0] + q[0] + r[0], p[1] + q[1] + r[1], p[2] + q[2] + r[2]});
}

TEST(Icosahedron, UnitVerticesAndAClosedOutwardFacingSurface) {
    for (const Vertex& v : icofacet::ico_vertices) EXPECT_NEAR(dot(v, v), 1, 1e-6);

    // Every edge of a closed, consistently oriented surface is walked once each way.
    std::map<std::pair<int, int>, int> walked;
    for (const auto& f : icofacet::ico_faces) {
        const auto& v = icofacet::ico_vertices;
        EXPECT_GT(outward_turn(v[f[0]], v[f[1]], v[f[2]]), 0) << f[0] << " " << f[1] << " " << f[2];
        // The edge length expected below is twice ico_x, 2 × 0.5257311, as between vertices 0 and
        // 1, which differ only in the sign of x.
        for (int k = 0; k < 3; ++k) {
            const int a = f[k];
            const int b = f[(k + 1) % 3];
            // All edges of the regular icosahedron have the same length.
            EXPECT_NEAR(std::sqrt(dot(minus(v[a], v[b]), minus(v[a], v[b]))), 1.0514622, 1e-6);
            // The pair is ordered, so 20 faces with 3 edges each give 60 different keys. A face
            // listed the wrong way round would walk its edges in the same direction as its
            // neighbours and raise their counts to 2.
            ++walked[{a, b}];
        }
    }
    EXPECT_EQ(walked.size(), 60u);  // 30 edges, both ways
    for (const auto& [edge, count] : walked) {
        EXPECT_EQ(count, 1) << edge.first << "-" << edge.second;
        EXPECT_EQ(walked.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
    }
}

TEST(NormalizeVector, UnitLengthAndZeroUnchanged) {
    Vertex v = {3, 0, 4};
    icofacet::normalize_vector(v);
    // Exact comparison works here: the length is exactly 5, and 3 / 5 and 4 / 5 in single
    // precision round to the same floats as the literals.
    EXPECT_EQ(v, (Vertex{0.6f, 0, 0.8f}));
    Vertex zero = {0, 0, 0};
    icofacet::normalize_vector(zero);
    EXPECT_EQ(zero, (Vertex{0, 0, 0}));
}

TEST(SubdivideTriangle, TwentyTimesFourToTheLevelLeavesOnTheSphereFacingOut) {
    for (int level = 0; level <= 5; ++level) {
        long leaves = 0;
        long inward = 0;
        double worst_length = 0;
        for (const auto& f : icofacet::ico_faces) {
            const auto& v = icofacet::ico_vertices;
            icofacet::subdivide_triangle(v[f[0]], v[f[1]], v[f[2]], level,
                                         [&](const Vertex& p, const Vertex& q, const Vertex& r) {
                                             ++leaves;
                                             // Zero counts as wrong too, so a leaf collapsed to a
                                             // line is caught along with a flipped one.
                                             if (outward_turn(p, q, r) <= 0) ++inward;
                                             for (const Vertex* c : {&p, &q, &r}) {
                                                 worst_length = std::max(worst_length,
                                                                         std::abs(dot(*c, *c) - 1));
                                             }
                                         });
        }
        // Shifting by two bits per level multiplies by four: level 5 gives 20 << 10 = 20480
        // leaves.
        EXPECT_EQ(leaves, 20L << (2 * level)) << "level " << level;
        EXPECT_EQ(inward, 0) << "level " << level;
        EXPECT_LT(worst_length, 1e-6) << "level " << level;
    }
}

TEST(SubdivideTriangle, OneStepSplitsAtTheEdgeMidpointsInOrder) {
    const Vertex p = {1, 0, 0};
    const Vertex q = {0, 1, 0};
    const Vertex r = {0, 0, 1};
    // The plain midpoint (0.5, 0.5, 0) has length √0.5, and dividing by it gives 1/√2, about
    // 0.7071, in both components.
    const float h = 1 / std::sqrt(2.0f);
    const Vertex pq = {h, h, 0};
    const Vertex qr = {0, h, h};
    const Vertex rp = {h, 0, h};
    std::vector<std::array<Vertex, 3>> leaves;
    icofacet::subdivide_triangle(p, q, r, 1,
                                 [&](const Vertex& a, const Vertex& b, const Vertex& c) {
                                     leaves.push_back({a, b, c});
                                 });
    // Stops the test here on a wrong count, since the loops below index four leaves.
    ASSERT_EQ(leaves.size(), 4u);
    const std::array<Vertex, 3> expected[4] = {{p, pq, rp}, {q, qr, pq}, {r, rp, qr}, {pq, qr, rp}};
    for (int k = 0; k < 4; ++k) {
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(leaves[k][c][i], expected[k][c][i], 1e-7) << k << " " << c << " " << i;
            }
        }
    }
}

TEST(MeshState, LevelIsTheAngleOverSeventyWhileAnimating) {
    struct Case {
        float angle;
        int level;
    };
    // The values sit on and just below the multiples of 70, where truncation switches level. 360 /
    // 70 is 5.14, so even the largest angle gives 5.
    const Case cases[] = {{0, 0},   {69.9f, 0},  {70, 1},  {139.9f, 1},
                          {140, 2}, {280.2f, 4}, {350, 5}, {360, 5}};
    for (const Case& c : cases) {
        icofacet::MeshState state;
        state.angle = c.angle;
        icofacet::couple_level(state);
        EXPECT_EQ(state.level, c.level) << c.angle;
        // The same angle again, but stopped: a level set by hand has to survive.
        state.animating = false;
        state.level = 3;
        icofacet::couple_level(state);
        EXPECT_EQ(state.level, 3) << "stopped, " << c.angle;
    }
}

TEST(MeshState, OneTurnTakesTwelveHundredFramesAndWraps) {
    icofacet::MeshState state;
    icofacet::advance_angle(state);
    EXPECT_EQ(state.angle, 0.3f);
    int frames = 1;
    int highest = 0;
    // Runs until the angle falls, which happens only at the wrap. The limit of 2000 ends the loop
    // should it never wrap.
    for (float previous = 0; state.angle > previous && frames < 2000; ++frames) {
        icofacet::couple_level(state);
        highest = std::max(highest, state.level);
        previous = state.angle;
        icofacet::advance_angle(state);
    }
    // 360 / 0.3 frames, give or take one for the float sums.
    EXPECT_NEAR(frames, 1201, 1);
    EXPECT_GE(state.angle, 0);
    EXPECT_EQ(highest, 5);
    // Just after the wrap the angle is below one step, so the level drops from 5 straight to 0.
    icofacet::couple_level(state);
    EXPECT_EQ(state.level, 0);

    state.animating = false;
    const float stopped = state.angle;
    icofacet::advance_angle(state);
    EXPECT_EQ(state.angle, stopped);
}

TEST(MeshState, Keys) {
    icofacet::MeshState state;
    EXPECT_EQ(icofacet::press_key(state, '-'), demo::KeyResult::redraw);
    EXPECT_EQ(state.level, 0);  // never below 0

    // While animating, '+' lasts only until the next idle call.
    state.angle = 100;
    EXPECT_EQ(icofacet::press_key(state, '+'), demo::KeyResult::redraw);
    EXPECT_EQ(state.level, 1);
    EXPECT_EQ(icofacet::press_key(state, '+'), demo::KeyResult::redraw);
    // 100 / 70 truncates to 1, which replaces the 2 reached with the keys.
    icofacet::couple_level(state);
    EXPECT_EQ(state.level, 1);

    // Stopped, '+' raises the level up to the cap and the mesh stays still.
    EXPECT_EQ(icofacet::press_key(state, ' '), demo::KeyResult::redraw);
    EXPECT_FALSE(state.animating);
    // Five presses take the level from 1 to 6, and the other five must have no effect.
    for (int k = 0; k < 10; ++k) icofacet::press_key(state, '+');
    EXPECT_EQ(state.level, icofacet::max_level);
    EXPECT_EQ(icofacet::max_level, 6);
    icofacet::couple_level(state);
    icofacet::advance_angle(state);
    EXPECT_EQ(state.level, 6);
    EXPECT_EQ(state.angle, 100);
    icofacet::press_key(state, '-');
    EXPECT_EQ(state.level, 5);

    // Resumed, the level jumps back to the angle's.
    icofacet::press_key(state, ' ');
    EXPECT_TRUE(state.animating);
    icofacet::couple_level(state);
    EXPECT_EQ(state.level, 1);

    // Only lower-case 'q' quits; other keys change nothing.
    const icofacet::MeshState before = state;
    // The upper-case letter and the zero byte show that keys are matched exactly.
    for (const unsigned char key : {'Q', 'x', '=', '\0'}) {
        EXPECT_EQ(icofacet::press_key(state, key), demo::KeyResult::redraw) << key;
        EXPECT_EQ(state.animating, before.animating);
        EXPECT_EQ(state.level, before.level);
    }
    EXPECT_EQ(icofacet::press_key(state, 'q'), demo::KeyResult::quit);
}

}  // namespace
