/*
 * Checks the homography arithmetic in layers: the vector and matrix helpers, then the estimation
 * from four point pairs, then the mapping of a position to a pixel. The two corner lists are
 * shared, and entry k of one corresponds to entry k of the other. Matrices hold nine numbers row
 * by row. Outputs start at values the tests do not expect, so a call that writes nothing is
 * noticed.
 */
#include "demo/homography.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

using demo::HomPoint2;
using demo::Matrix3;
using Quad = std::array<HomPoint2, 4>;

const Quad output_corners = {{{0, 0, 1}, {300, 0, 1}, {300, 200, 1}, {0, 200, 1}}};
const Quad picture_corners = {{{455, 806, 1}, {779, 537, 1}, {803, 202, 1}, {440, 332, 1}}};
const Matrix3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST(Homography, VectorOperations) {
    // By hand: 2·6 − 3·5 = −3, 3·4 − 1·6 = 6, 1·5 − 2·4 = −3; the dot product is 4 + 10 + 18 = 32.
    const HomPoint2 c = demo::cross_product({1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(c.x, -3);
    EXPECT_EQ(c.y, 6);
    EXPECT_EQ(c.w, -3);
    EXPECT_EQ(demo::dot_product({1, 2, 3}, {4, 5, 6}), 32);
    const HomPoint2 s = demo::scaled({1, -2, 3}, 2);
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(s.y, -4);
    EXPECT_EQ(s.w, 6);
    // Each coordinate is a row of the matrix times (x, y, w); the transposed product would give
    // (11, 13, 15).
    const HomPoint2 m = demo::transformed({1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, -1, 2});
    EXPECT_EQ(m.x, 5);
    EXPECT_EQ(m.y, 11);
    EXPECT_EQ(m.w, 17);
    Matrix3 product{};
    // The right factor moves column 2 to 0, 0 to 1 and 1 to 2; a product that read it
    // transposed would move them the other way.
    demo::mat3_multiply({1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 0, 0, 0, 1, 1, 0, 0}, product);
    EXPECT_EQ(product, (Matrix3{3, 1, 2, 6, 4, 5, 9, 7, 8}));
}

TEST(Homography, MapsEachCornerOntoItsPixel) {
    Matrix3 h{};
    ASSERT_TRUE(demo::compute_homography(output_corners, picture_corners, h));
    EXPECT_EQ(h[8], 1);
    // The first output corner is (0, 0, 1), which picks out the third column, so with h[8] = 1 the
    // entries h[2] and h[5] are the first picture corner itself.
    EXPECT_NEAR(h[2], 455, 1e-9);
    EXPECT_NEAR(h[5], 806, 1e-9);
    for (int k = 0; k < 4; ++k) {
        int col = 0;
        int row = 0;
        demo::apply_homography(h, output_corners[k].x, output_corners[k].y, col, row);
        EXPECT_EQ(col, picture_corners[k].x) << "corner " << k;
        EXPECT_EQ(row, picture_corners[k].y) << "corner " << k;
    }
}

TEST(Homography, SameQuadrupleGivesTheIdentity) {
    Matrix3 h{};
    ASSERT_TRUE(demo::compute_homography(picture_corners, picture_corners, h));
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(h[k], identity[k], 1e-12) << "entry " << k;
}

TEST(Homography, DegenerateCorrespondencesGiveTheIdentityAndFalse) {
    struct Case {
        const char* what;
        Quad points;
    };
    // Point 0 shares a line with two others in each case. Equal points 0 and 1 lie on a line with
    // either remaining point.
    const Case cases[] = {
        {"point 0 on the line through points 2 and 3",
         {{{1, 0, 1}, {0, 5, 1}, {0, 0, 1}, {2, 0, 1}}}},
        {"point 0 on the line through points 1 and 3",
         {{{1, 1, 1}, {0, 0, 1}, {7, 3, 1}, {2, 2, 1}}}},
        {"point 0 equal to point 1", {{{4, 4, 1}, {4, 4, 1}, {0, 9, 1}, {9, 0, 1}}}},
    };
    for (const Case& c : cases) {
        Matrix3 h{};
        EXPECT_FALSE(demo::compute_homography(c.points, picture_corners, h)) << "from: " << c.what;
        EXPECT_EQ(h, identity) << c.what;
        // Cleared again, or the identity left by the first call would satisfy the check after the
        // second.
        h = {};
        EXPECT_FALSE(demo::compute_homography(picture_corners, c.points, h)) << "to: " << c.what;
        EXPECT_EQ(h, identity) << c.what;
    }
}

TEST(Homography, CollinearBasisPointsPassTheTest) {
    // Points 1, 2, 3 on one line, point 0 off it: no basis scalar is zero, but the matrix is
    // degenerate; the estimation still reports success.
    const Quad collinear = {{{0, 5, 1}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}}};
    Matrix3 h{};
    EXPECT_TRUE(demo::compute_homography(collinear, picture_corners, h));
}

TEST(Homography, ApplyRoundsHalfUpAndTruncatesTowardZero) {
    struct Case {
        double x, y;
        int col, row;
    };
    // Under the identity only the rounding shows: add 0.5, then drop the fraction. 2.5 gives 3.0
    // and so 3, 4.49 gives 4.99 and so 4, −1.6 gives −1.1 and so −1, where rounding down would
    // give −2.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{7, 3, 7, 3}, Case{2.5, 4.49, 3, 4},
                          Case{-0.7, 0, 0, 0}, Case{-1.6, -2, -1, -1}}) {
        int col = 99;
        int row = 99;
        EXPECT_TRUE(demo::apply_homography(identity, c.x, c.y, col, row));
        EXPECT_EQ(col, c.col) << c.x;
        EXPECT_EQ(row, c.row) << c.y;
    }
}

TEST(Homography, PositionsSentToInfinityAreRefused) {
    // t = x − 1: zero at x = 1, tiny just beside it, so u / t leaves int's range.
    const Matrix3 h = {1, 0, 0, 0, 1, 0, 1, 0, -1};
    for (double x : {1.0, 1.0 + 1e-12, 1.0 - 1e-12}) {
        int col = 99;
        int row = 99;
        // At 1 + 1e-12 the quotient is near 1e12, far above 2147483647. A refusal must also
        // overwrite both outputs with −1.
        EXPECT_FALSE(demo::apply_homography(h, x, 5, col, row)) << x;
        EXPECT_EQ(col, -1);
        EXPECT_EQ(row, -1);
    }
    int col = 0;
    int row = 0;
    // 3 / 2 = 1.5 rounds up to 2, and 4 / 2 is 2 already.
    EXPECT_TRUE(demo::apply_homography(h, 3, 4, col, row));  // (3, 4, 2): pixel (2, 2)
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, 2);
}

}  // namespace
