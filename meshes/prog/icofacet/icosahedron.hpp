#pragma once

#include <array>
#include <functional>

#include "demo/window.hpp"

namespace icofacet {

using Vertex = std::array<float, 3>;

// The regular icosahedron's 12 unit vertices and its 20 faces, each counter-clockwise seen from
// outside.
extern const std::array<Vertex, 12> ico_vertices;
extern const std::array<std::array<int, 3>, 20> ico_faces;

// Scales v to unit length in single precision; a zero vector stays as it is.
void normalize_vector(Vertex& v);

// Receives each leaf triangle of a subdivision, corners on the unit sphere.
using LeafTriangle = std::function<void(const Vertex& p, const Vertex& q, const Vertex& r)>;

// Splits triangle p, q, r at its edge midpoints, pushed out onto the unit sphere, `depth` times
// over and hands each of the 4^depth leaves to `leaf`, in the order (p, pq, rp), (q, qr, pq),
// (r, rp, qr), (pq, qr, rp) at every step. Every leaf keeps the corner order of its parent.
void subdivide_triangle(Vertex p, Vertex q, Vertex r, int depth, const LeafTriangle& leaf);

// The animation: a slow turn about a tilted axis, the level following the angle.
struct MeshState {
    bool animating = true;
    float angle = 0;  // degrees
    int level = 0;
};

// The highest level the '+' key reaches: one beyond the animation's 5, since every level
// multiplies a frame's work by four.
inline constexpr int max_level = 6;

// Once per frame: 0.3 degrees more while animating, 360 less once past 360 (in any case).
void advance_angle(MeshState& state);
// Once per idle call: while animating, the level is the angle divided by 70, truncated.
void couple_level(MeshState& state);
// ' ' toggles the animation, '+' and '-' raise and lower the level within 0 … max_level; other
// keys change nothing. 'q' ends the program; every other key redraws.
demo::KeyResult press_key(MeshState& state, unsigned char key);

}  // namespace icofacet
