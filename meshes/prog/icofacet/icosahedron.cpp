/*
 * Holds the icosahedron's tables, splits triangles recursively into leaves on the unit sphere, and
 * steps the animation. Corners looked up through ico_faces go into subdivide_triangle, which hands
 * each finished leaf to the callback. In MeshState the angle drives the level: couple_level
 * overwrites whatever press_key set while the animation runs, and leaves it alone once stopped.
 */
#include "icosahedron.hpp"

#include <cmath>

namespace icofacet {
namespace {

// 1/√(1 + φ²) and φ/√(1 + φ²), φ the golden ratio: every vertex has unit length.
constexpr float ico_x = 0.5257311f;
constexpr float ico_z = 0.8506508f;

constexpr double angle_step = 0.3;
constexpr float full_turn = 360;
constexpr float degrees_per_level = 70;

// The result lies inside the sphere, so the caller normalizes it. Swapping a and b gives the same
// floats, so two faces sharing an edge get identical midpoints and no crack opens.
Vertex midpoint(const Vertex& a, const Vertex& b) {
    Vertex m;
    for (int k = 0; k < 3; ++k) m[k] = (a[k] + b[k]) / 2;
    return m;
}

}  // namespace

const std::array<Vertex, 12> ico_vertices = {{
    {-ico_x, 0, ico_z},
    {ico_x, 0, ico_z},
    {-ico_x, 0, -ico_z},
    {ico_x, 0, -ico_z},
    {0, ico_z, ico_x},
    {0, ico_z, -ico_x},
    {0, -ico_z, ico_x},
    {0, -ico_z, -ico_x},
    {ico_z, ico_x, 0},
    {-ico_z, ico_x, 0},
    {ico_z, -ico_x, 0},
    {-ico_z, -ico_x, 0},
}};

const std::array<std::array<int, 3>, 20> ico_faces = {{
    {1, 4, 0}, {4, 9, 0},  {4, 5, 9},  {8, 5, 4},  {1, 8, 4},  {1, 10, 8}, {10, 3, 8},
    {8, 3, 5}, {3, 2, 5},  {3, 7, 2},  {3, 10, 7}, {10, 6, 7}, {6, 11, 7}, {6, 0, 11},
    {6, 1, 0}, {10, 1, 6}, {11, 0, 9}, {2, 11, 9}, {5, 2, 9},  {11, 2, 7},
}};

void normalize_vector(Vertex& v) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Dividing by zero would turn the components into NaN.
    if (length == 0) return;
    for (float& c : v) c /= length;
}

void subdivide_triangle(Vertex p, Vertex q, Vertex r, int depth, const LeafTriangle& leaf) {
    if (depth <= 0) {
        // Needed for the corners passed in by the caller, which need not have unit length;
        // midpoints already have it.
        normalize_vector(p);
        normalize_vector(q);
        normalize_vector(r);
        leaf(p, q, r);
        return;
    }
    Vertex pq = midpoint(p, q);
    Vertex qr = midpoint(q, r);
    Vertex rp = midpoint(r, p);
    normalize_vector(pq);
    normalize_vector(qr);
    normalize_vector(rp);
    subdivide_triangle(p, pq, rp, depth - 1, leaf);
    subdivide_triangle(q, qr, pq, depth - 1, leaf);
    subdivide_triangle(r, rp, qr, depth - 1, leaf);
    subdivide_triangle(pq, qr, rp, depth - 1, leaf);
}

void advance_angle(MeshState& state) {
    // The sum in double precision, then rounded to the float angle.
    if (state.animating) state.angle = static_cast<float>(state.angle + angle_step);
    // Exactly 360 is kept, which still gives level 5. One subtraction suffices because a step is
    // only 0.3.
    if (state.angle > full_turn) state.angle -= full_turn;
}

void couple_level(MeshState& state) {
    if (state.animating) state.level = static_cast<int>(state.angle / degrees_per_level);
}

demo::KeyResult press_key(MeshState& state, unsigned char key) {
    switch (key) {
        case 'q':
            return demo::KeyResult::quit;
        case ' ':
            state.animating = !state.animating;
            break;
        case '+':
            if (state.level < max_level) ++state.level;
            break;
        case '-':
            if (state.level > 0) --state.level;
            break;
        default:
            break;
    }
    return demo::KeyResult::redraw;
}

}  // namespace icofacet
