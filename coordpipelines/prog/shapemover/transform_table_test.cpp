/*
 * Checks the key table, the text written for a matrix or a key press, and the face's geometry. The
 * table test judges a matrix by its effect, sending one point through apply, while the printing
 * tests compare text. Several steps build on the matrix an earlier call left behind, because an
 * unknown key must keep it and a known key must replace it. The face test settles the number of
 * polylines and their lengths before it indexes into them.
 */
#include "transform_table.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

namespace {

using shapemover::Matrix4;
using shapemover::Vertex;

// Column-major storage puts the second column in m[4] and m[5] and the translation in m[12] and
// m[13]. The point is taken as z = 0, w = 1, so the third column drops out. For 't', (3, 5)
// becomes 3 + 1 = 4 and 5 + 2 = 7.
Vertex apply(const Matrix4& m, Vertex p) {
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}

TEST(TransformTable, EveryKeyInBothCases) {
    struct Case {
        unsigned char key;
        Vertex image_of_3_5;  // where the table's effect sends (3, 5)
    };
    // 'r': a turn by 0.785398 radians, just short of 45 degrees; in single precision its
    // cosine is 0.70710689 and its sine 0.70710665, so (3, 5) goes to (−1.4142125, 5.6568546).
    const Case cases[] = {
        {'i', {3, 5}},  {'t', {4, 7}},  {'r', {-1.4142125f, 5.6568546f}},
        {'x', {3, -5}}, {'y', {-3, 5}}, {'o', {-3, -5}},
        {'k', {8, 5}},  {'l', {3, 8}},
    };
    for (const Case& test : cases) {
        // toupper returns int; without the cast the braced list would mix two types and the loop
        // could not deduce its element type.
        for (unsigned char key : {test.key, static_cast<unsigned char>(std::toupper(test.key))}) {
            Matrix4 m;
            m.fill(7);  // rebuilt from the identity whatever it held
            ASSERT_TRUE(shapemover::matrix_for_key(key, m)) << key;
            const Vertex image = apply(m, {3, 5});
            EXPECT_FLOAT_EQ(image.x, test.image_of_3_5.x) << key;
            EXPECT_FLOAT_EQ(image.y, test.image_of_3_5.y) << key;
            // apply does not read this entry, so a leftover 7 would go unnoticed without its own
            // check.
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
    // The 59 characters are the whole first row, 38 with its newline, and 21 of the second. The
    // minus sign in row 0 tells the rotation from its transpose.
    EXPECT_EQ(out.str().substr(0, 59),
              "0.707107 -0.707107 0.000000 0.000000 \n0.707107 0.707107 0.0");
}

TEST(TransformTable, LetterKeyWritesTheKeyAndTheNewModelMatrix) {
    Matrix4 m;
    shapemover::set_identity(m);
    std::ostringstream out;
    EXPECT_EQ(shapemover::press_key(m, 'K', out), demo::KeyResult::redraw);
    EXPECT_EQ(out.str(),
              "Key K\n"
              "Model Matrix:\n"
              "1.000000 1.000000 0.000000 0.000000 \n"
              "0.000000 1.000000 0.000000 0.000000 \n"
              "0.000000 0.000000 1.000000 0.000000 \n"
              "0.000000 0.000000 0.000000 1.000000 \n");
    // A key outside the table is still echoed and the matrix written, unchanged.
    out.str("");
    // The second 1.000000 in the first row is the shear left by 'K', so this check depends on that
    // earlier press.
    EXPECT_EQ(shapemover::press_key(m, 'z', out), demo::KeyResult::redraw);
    EXPECT_EQ(out.str().substr(0, 42), "Key z\nModel Matrix:\n1.000000 1.000000 0.00");
}

TEST(TransformTable, FaceWithTwoPointedEars) {
    const auto& face = shapemover::face_polylines();
    ASSERT_EQ(face.size(), 5u);
    struct Case {
        const char* what;
        std::size_t vertices;
        Vertex first, last;
    };
    const Case cases[] = {
        {"outline", 10, {6, 0}, {6, 0}},      {"left eye", 5, {4, 10}, {4, 10}},
        {"right eye", 5, {11, 10}, {11, 10}}, {"mouth", 4, {6, 5}, {10, 5}},
        {"nose", 4, {7, 7}, {7, 7}},
    };
    // A closed shape repeats its first vertex at the end; the mouth stays open, running from (6,
    // 5) to (10, 5).
    for (std::size_t k = 0; k < face.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        ASSERT_EQ(face[k].size(), cases[k].vertices);
        EXPECT_EQ(face[k].front().x, cases[k].first.x);
        EXPECT_EQ(face[k].front().y, cases[k].first.y);
        EXPECT_EQ(face[k].back().x, cases[k].last.x);
        EXPECT_EQ(face[k].back().y, cases[k].last.y);
    }
    // The ears' tips at the top, the cheeks at the sides: x 0 … 16, y 0 … 20.
    EXPECT_EQ(face[0][2].x, 2);
    EXPECT_EQ(face[0][2].y, 20);
    EXPECT_EQ(face[0][6].x, 14);
    EXPECT_EQ(face[0][6].y, 20);
    EXPECT_EQ(face[0][1].x, 0);
    EXPECT_EQ(face[0][7].x, 16);
    for (const auto& polyline : face) {
        for (const Vertex& v : polyline) {
            EXPECT_GE(v.x, 0);
            EXPECT_LE(v.x, 16);
            EXPECT_GE(v.y, 0);
            EXPECT_LE(v.y, 20);
        }
    }
}

}  // namespace
