#include "conics.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <vector>

#include "demo/ppm.hpp"
#include "demo/random.hpp"

namespace {

using ovalscan::Conic;
using ovalscan::picture_size;

TEST(ConicMatrix, HalvesTheMixedTermsAndBack) {
    const Conic q = {1, 0.8, 2, -0.5, -0.3, -0.5};
    const demo::Matrix3 m = ovalscan::conic_to_matrix(q);
    EXPECT_EQ(m, (demo::Matrix3{1, 0.4, -0.25, 0.4, 2, -0.15, -0.25, -0.15, -0.5}));
    const Conic back = ovalscan::matrix_to_conic(m);
    EXPECT_EQ(back.a, q.a);
    EXPECT_EQ(back.b, q.b);
    EXPECT_EQ(back.c, q.c);
    EXPECT_EQ(back.d, q.d);
    EXPECT_EQ(back.e, q.e);
    EXPECT_EQ(back.f, q.f);
}

TEST(InvertMatrix3, ProductWithTheInverseIsTheIdentity) {
    const demo::Matrix3 cases[] = {
        {1, 0.4, -0.25, 0.4, 2, -0.15, -0.25, -0.15, -0.5},
        {2, 0, 0, 0, 4, 0, 0, 0, 8},
        {0, 1, 0, 0, 0, 1, 1, 0, 0},  // a permutation: zero first entry
        {3, -1, 2, 7, 0.5, -4, 1, 1, 1},
    };
    for (const auto& m : cases) {
        demo::Matrix3 product{};
        demo::mat3_multiply(m, ovalscan::invert_matrix3(m), product);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(product[3 * r + c], r == c ? 1 : 0, 1e-14)
                    << m[0] << " row " << r << " col " << c;
            }
        }
    }
    EXPECT_EQ(ovalscan::invert_matrix3(cases[1]),
              (demo::Matrix3{0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}));
}

TEST(DualConic, CoefficientsOfTheBuiltInConicsDual) {
    // 100 × the matrix is (100 40 −25; 40 200 −15; −25 −15 −50) with determinant −1037500, so
    // det = −83/80, and the adjugate over it gives the inverse (409/415, −19/83, −176/415;
    // −19/83, 45/83, −4/83; −176/415, −4/83, −736/415). Doubling the off-diagonal entries:
    const Conic dual = ovalscan::matrix_to_conic(
        ovalscan::invert_matrix3(ovalscan::conic_to_matrix({1, 0.8, 2, -0.5, -0.3, -0.5})));
    EXPECT_NEAR(dual.a, 409.0 / 415, 1e-15);
    EXPECT_NEAR(dual.b, -38.0 / 83, 1e-15);
    EXPECT_NEAR(dual.c, 45.0 / 83, 1e-15);
    EXPECT_NEAR(dual.d, -352.0 / 415, 1e-15);
    EXPECT_NEAR(dual.e, -8.0 / 83, 1e-15);
    EXPECT_NEAR(dual.f, -736.0 / 415, 1e-15);
    std::ostringstream line;
    line << dual.a << " " << dual.b << " " << dual.c << " " << dual.d << " " << dual.e << " "
         << dual.f;
    EXPECT_EQ(line.str(), "0.985542 -0.457831 0.542169 -0.848193 -0.0963855 -1.77349");
}

TEST(ConicValue, UnitCircleAndItsTangents) {
    const Conic circle = {1, 0, 1, 0, 0, -1};
    struct Case {
        double x, y, w, value;
    };
    for (const Case& c : {Case{1, 0, 1, 0}, Case{0, -1, 1, 0}, Case{0, 0, 1, -1}, Case{2, 0, 2, 0},
                          Case{3, 4, 1, 24}, Case{1, 1, 0, 2}}) {
        EXPECT_EQ(ovalscan::conic_value(circle, c.x, c.y, c.w), c.value) << c.x << "," << c.y;
    }
    // The mixed terms count once each: x y, x w and y w.
    EXPECT_EQ(ovalscan::conic_value({0, 1, 0, 10, 100, 0}, 2, 3, 5), 6 + 100 + 1500);

    // The polar line of a point on the circle is its tangent: x = 1 at (1, 0), y = −1 at (0, −1).
    const demo::HomPoint2 right = ovalscan::polar_line(circle, {1, 0, 1});
    EXPECT_EQ(right.x, 1);
    EXPECT_EQ(right.y, 0);
    EXPECT_EQ(right.w, -1);
    const demo::HomPoint2 top = ovalscan::polar_line({1, 0, 1, -2, 0, 0}, {2, 0, 1});
    EXPECT_EQ(top.x, 1);  // circle about (1, 0): tangent x = 2 at (2, 0)
    EXPECT_EQ(top.y, 0);
    EXPECT_EQ(top.w, -2);
}

TEST(WorldWindow, RowZeroIsAtTheTopOfTheWindow) {
    const ovalscan::WorldWindow window = {-3, 5, -4, 4};
    EXPECT_EQ(ovalscan::world_x(window, 0), -3);
    EXPECT_EQ(ovalscan::world_x(window, 512), 1);
    EXPECT_EQ(ovalscan::world_x(window, 1023), 5 - 8.0 / 1024);
    EXPECT_EQ(ovalscan::world_y(window, 0), -4);
    EXPECT_EQ(ovalscan::world_y(window, 256), -2);
}

// A white picture over the window −4 to 4, where pixel j sits at x = j / 128 − 4 exactly.
class Canvas {
  public:
    static constexpr ovalscan::WorldWindow window = {-4, 4, -4, 4};
    Canvas() : bytes_(demo::picture_bytes(picture_size, picture_size), 255) {}
    std::uint8_t* data() { return bytes_.data(); }
    bool black(int j, int i) const {
        const std::uint8_t* p =
            demo::ConstPictureView(bytes_.data(), picture_size, picture_size).at(j, i);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
    int black_count() const {
        int count = 0;
        for (int i = 0; i < picture_size; ++i) {
            for (int j = 0; j < picture_size; ++j) count += black(j, i);
        }
        return count;
    }

  private:
    std::vector<std::uint8_t> bytes_;
};

TEST(DrawLine, PaintsTheWholeLineAndNothingElse) {
    Canvas vertical;
    ovalscan::draw_line(vertical.data(), Canvas::window, {1, 0, 0}, 0.001);  // x = 0
    for (int i = 0; i < picture_size; ++i) EXPECT_TRUE(vertical.black(512, i)) << i;
    EXPECT_EQ(vertical.black_count(), picture_size);

    Canvas diagonal;
    ovalscan::draw_line(diagonal.data(), Canvas::window, {1, -1, 0}, 0.001);  // y = x
    for (int k = 0; k < picture_size; ++k) EXPECT_TRUE(diagonal.black(k, k)) << k;
    EXPECT_EQ(diagonal.black_count(), picture_size);

    // The test is strict: a value equal to the tolerance stays white. x = 1/128 lies exactly
    // one tolerance from the line x = 0 at every row.
    Canvas strict;
    ovalscan::draw_line(strict.data(), Canvas::window, {1, 0, 0}, 1.0 / 128);
    EXPECT_EQ(strict.black_count(), picture_size);
}

// Which of the first `count` draws after demo::srand(seed) are multiples of 50.
std::vector<bool> tangent_draws(unsigned seed, int count) {
    demo::srand(seed);
    std::vector<bool> drawn(count);
    for (int k = 0; k < count; ++k) drawn[k] = demo::rand() % 50 == 0;
    return drawn;
}

TEST(ScanRow, PaintsTheConicAndTheTangentOfADrawnPixel) {
    // Row 384 is y = −1, where the unit circle touches it at x = 0. With eps = 1/1024 the conic
    // band is x² < 3/1024: columns 506 to 518 (|x| ≤ 6/128), 13 pixels, 13 draws. The tangent of
    // the first one, at x = −3/64, is the line (−3/64) X − Y − 1 = 0, which meets the left
    // border X = −4 at Y = −13/16, row 408, and the right border near row 360.
    const Conic circle = {1, 0, 1, 0, 0, -1};
    const double eps = 1.0 / 1024;
    std::vector<bool> first_only(13, false);
    first_only[0] = true;
    unsigned only_first = 0;
    while (tangent_draws(only_first, 13) != first_only) ++only_first;
    unsigned none = 0;
    while (tangent_draws(none, 13) != std::vector<bool>(13, false)) ++none;

    struct Case {
        unsigned seed;
        bool tangent_drawn;
    };
    for (const Case& c : {Case{only_first, true}, Case{none, false}}) {
        Canvas canvas;
        demo::srand(c.seed);
        ovalscan::scan_row(canvas.data(), Canvas::window, circle, eps, 384);
        for (int j = 506; j <= 518; ++j) EXPECT_TRUE(canvas.black(j, 384)) << j;
        EXPECT_FALSE(canvas.black(505, 384));
        EXPECT_FALSE(canvas.black(519, 384));
        EXPECT_EQ(canvas.black(0, 408), c.tangent_drawn) << c.seed;
        EXPECT_EQ(canvas.black(1023, 360), c.tangent_drawn) << c.seed;
        EXPECT_FALSE(canvas.black(0, 400));
        EXPECT_EQ(canvas.black_count() > 13, c.tangent_drawn);
    }
}

TEST(ScanRow, DrawsOnceForEveryConicPixelAndNeverElsewhere) {
    struct Case {
        Conic conic;
        int draws;
    };
    // x² + y² + 1 is never near zero; the zero conic is zero at every pixel of the row; the
    // constant 3/256 equals 3 eps everywhere and stays out, as the test is strict.
    for (const Case& c : {Case{{1, 0, 1, 0, 0, 1}, 0}, Case{{0, 0, 0, 0, 0, 0}, picture_size},
                          Case{{0, 0, 0, 0, 0, 3.0 / 256}, 0}}) {
        Canvas canvas;
        demo::srand(7);
        ovalscan::scan_row(canvas.data(), Canvas::window, c.conic, 1.0 / 256, 100);
        const int next = demo::rand();
        demo::srand(7);
        for (int k = 0; k < c.draws; ++k) demo::rand();
        EXPECT_EQ(next, demo::rand()) << c.draws;
    }
}

}  // namespace
