/*
 * Each letter key selects one fixed 2D transformation, which replaces the model matrix rather than
 * multiplying into it, so pressing t twice still moves the figure by (1, 2). A key press is
 * echoed, looked up, and answered with the resulting matrix. Matrices are stored column by column,
 * as OpenGL reads them, but printed row by row.
 */
#include "transform_table.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace shapemover {

void set_identity(Matrix4& m) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) m[4 * column + row] = row == column ? 1.0f : 0.0f;
    }
}

void print_matrix(std::ostream& out, const char* title, const Matrix4& m) {
    out << title;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            char entry[64];
            // Row i, column j is at 4 * j + i. The longest float under %f takes 48 characters with
            // sign and space, so 64 suffice.
            std::snprintf(entry, sizeof entry, "%f ", m[4 * j + i]);
            out << entry;
        }
        out << std::endl;
    }
}

bool matrix_for_key(unsigned char key, Matrix4& m) {
    // Built aside, so an unknown key leaves m untouched.
    Matrix4 result;
    set_identity(result);
    switch (key) {
        case 'I':
        case 'i':
            break;
        case 'T':
        case 't':
            // Column 3, rows 0 and 1: the origin goes to (1, 2).
            result[12] = 1;
            result[13] = 2;
            break;
        case 'R':
        case 'r':
            result[0] = std::cos(rotation_angle);
            result[1] = std::sin(rotation_angle);
            result[4] = -std::sin(rotation_angle);
            result[5] = std::cos(rotation_angle);
            break;
        case 'X':
        case 'x':
            result[5] = -1;
            break;
        case 'Y':
        case 'y':
            result[0] = -1;
            break;
        case 'O':
        case 'o':
            result[0] = -1;
            result[5] = -1;
            break;
        case 'K':
        case 'k':
            // Row 0, column 1: x grows by shear_factor × y, y stays.
            result[4] = shear_factor;
            break;
        case 'L':
        case 'l':
            result[1] = shear_factor;
            break;
        default:
            return false;
    }
    m = result;
    return true;
}

demo::KeyResult press_key(Matrix4& model_matrix, unsigned char key, std::ostream& out) {
    out << "Key " << key << std::endl;
    // An unknown key still prints and redraws, with the previous matrix.
    matrix_for_key(key, model_matrix);
    print_matrix(out, "Model Matrix:\n", model_matrix);
    return demo::KeyResult::redraw;
}

const std::vector<std::vector<Vertex>>& face_polylines() {
    // Drawn as open strips, so closed shapes repeat their first vertex.
    static const std::vector<std::vector<Vertex>> polylines = {
        // outline with ears
        {{6, 0}, {0, 12}, {2, 20}, {4, 12}, {8, 16}, {12, 12}, {14, 20}, {16, 12}, {10, 0}, {6, 0}},
        {{4, 10}, {4, 11}, {5, 11}, {5, 10}, {4, 10}},       // left eye
        {{11, 10}, {11, 11}, {12, 11}, {12, 10}, {11, 10}},  // right eye
        {{6, 5}, {7, 4}, {9, 4}, {10, 5}},                   // mouth
        {{7, 7}, {8, 9}, {9, 7}, {7, 7}},                    // nose
    };
    return polylines;
}

}  // namespace shapemover
