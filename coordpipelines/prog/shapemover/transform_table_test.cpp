#include "transform_table.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <sstream>

namespace {

using shapemover::Matrix4;
using shapemover::Vertex;

Vertex apply(const Matrix4& m, Vertex p) {
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

TEST(TransformTable, EveryKeyInBothCases) {
    struct Case {
        unsigned char key;
        Vertex image_of_3_5;  // where the table's effect sends (3, 5)
    };
    const float c = std::cos(shapemover::rotation_angle);
    const float s = std::sin(shapemover::rotation_angle);
    const Case cases[] = {
        {'i', {3, 5}},  {'t', {4, 7}},  {'r', {3 * c - 5 * s, 3 * s + 5 * c}},
        {'x', {3, -5}}, {'y', {-3, 5}}, {'o', {-3, -5}},
        {'k', {8, 5}},  {'l', {3, 8}},
    };
    for (const Case& test : cases) {
        for (unsigned char key : {test.key, static_cast<unsigned char>(std::toupper(test.key))}) {
            Matrix4 m;
            m.fill(7);  // rebuilt from the identity whatever it held
            ASSERT_TRUE(shapemover::matrix_for_key(key, m)) << key;
            const Vertex image = apply(m, {3, 5});
            EXPECT_FLOAT_EQ(image.x, test.image_of_3_5.x) << key;
            EXPECT_FLOAT_EQ(image.y, test.image_of_3_5.y) << key;
            EXPECT_EQ(m[15], 1) << key;
        }
    }
}

TEST(TransformTable, KeysOutsideTheTableChangeNothing) {
    Matrix4 m;
    shapemover::matrix_for_key('t', m);
    const Matrix4 before = m;
    EXPECT_FALSE(shapemover::matrix_for_key('z', m));
    EXPECT_FALSE(shapemover::matrix_for_key(' ', m));
    EXPECT_EQ(m, before);
    shapemover::matrix_for_key('t', m);
    EXPECT_EQ(m, before);  // pressing 't' twice is the same as once
}

TEST(TransformTable, PrintsRowsWithSixDecimalsAndATrailingSpace) {
    Matrix4 m;
    shapemover::matrix_for_key('t', m);
    std::ostringstream out;
    shapemover::print_matrix(out, "Model Matrix:\n", m);
    EXPECT_EQ(out.str(),
              "Model Matrix:\n"
              "1.000000 0.000000 0.000000 1.000000 \n"
              "0.000000 1.000000 0.000000 2.000000 \n"
              "0.000000 0.000000 1.000000 0.000000 \n"
              "0.000000 0.000000 0.000000 1.000000 \n");

    shapemover::matrix_for_key('r', m);
    out.str("");
    shapemover::print_matrix(out, "", m);
    EXPECT_EQ(out.str().substr(0, 59),
              "0.707107 -0.707107 0.000000 0.000000 \n0.707107 0.707107 0.0");
}

TEST(TransformTable, ArrowsShiftBySingleSteps) {
    float x = 0;
    float y = 0;
    shapemover::shift_for_arrow(shapemover::Arrow::right, x, y);
    shapemover::shift_for_arrow(shapemover::Arrow::right, x, y);
    shapemover::shift_for_arrow(shapemover::Arrow::left, x, y);
    shapemover::shift_for_arrow(shapemover::Arrow::down, x, y);
    EXPECT_EQ(x, 0.1f + 0.1f - 0.1f);
    EXPECT_EQ(y, -0.1f);
}

TEST(TransformTable, FaceFitsTheView) {
    for (const auto& polyline : shapemover::face_polylines()) {
        for (const Vertex& v : polyline) {
            EXPECT_GE(v.x, 0);
            EXPECT_LE(v.x, 16);
            EXPECT_GE(v.y, 0);
            EXPECT_LE(v.y, 20);
        }
    }
    EXPECT_EQ(shapemover::face_polylines().size(), 5u);
}

}  // namespace
