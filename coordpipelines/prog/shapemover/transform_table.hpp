#pragma once

#include <array>
#include <iosfwd>
#include <vector>

#include "demo/window.hpp"

namespace shapemover {

// 4 × 4 matrix in OpenGL's column-major order: entry 4j + i is row i, column j.
using Matrix4 = std::array<float, 16>;

struct Vertex {
    float x, y;
};

inline constexpr float shear_factor = 1.0f;
inline constexpr float rotation_angle = 0.785398f;  // just below π/4

void set_identity(Matrix4& m);

// Writes title, then the matrix row by row, each entry as "%f ".
void print_matrix(std::ostream& out, const char* title, const Matrix4& m);

// The model matrix of a letter key (either case), rebuilt from the identity, so transformations
// never accumulate. Returns false, leaving m alone, for a key outside the table.
bool matrix_for_key(unsigned char key, Matrix4& m);

// A letter key: writes "Key " and the key, rebuilds the model matrix (matrix_for_key) and writes
// it as "Model Matrix:". Every key is accepted and redraws.
demo::KeyResult press_key(Matrix4& model_matrix, unsigned char key, std::ostream& out);

// The face with two pointed ears: five polylines in model coordinates, x 0 … 16, y 0 … 20.
const std::vector<std::vector<Vertex>>& face_polylines();

}  // namespace shapemover
