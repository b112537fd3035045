// The GLUT and GL calls the programs use that the browser build's GLUT and GL emulation lack:
// raster positions and bitmap text (glyphs captured from freeglut), the solid sphere (freeglut's
// own tessellation) and the wire teapot (captured from freeglut).
#include <GL/freeglut.h>
#include <emscripten.h>

#include <cmath>
#include <numbers>
#include <vector>

// The font is named by this variable's address, as in freeglut; only the window font is drawn.
void* glutBitmapTimesRoman24 = nullptr;

namespace {

struct GlyphRun {
    int dx;
    int dy;
    int length;
};

struct Glyph {
    int advance;
    int first_run;
    int end_run;
};

#include "glut_capture.inc"

// glBitmap's raster position: window coordinates, depth, validity and the colour it latched.
struct RasterPosition {
    bool valid = false;
    float x = 0;
    float y = 0;
    float depth = 0;
    float colour[4] = {1, 1, 1, 1};
};

RasterPosition raster;

void transform(const float m[16], const float in[4], float out[4]) {
    for (int row = 0; row < 4; ++row) {
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
    }
}

}  // namespace

EM_JS(void, lumenfold_current_colour, (float* rgba), {
    var colour = GLImmediate.clientColor;
    for (var k = 0; k < 4; ++k) HEAPF32[(rgba >> 2) + k] = colour[k];
});

EM_JS(int, lumenfold_drawing_width, (), { return GLctx.drawingBufferWidth; });
EM_JS(int, lumenfold_drawing_height, (), { return GLctx.drawingBufferHeight; });

extern "C" void glRasterPos2f(GLfloat x, GLfloat y) {
    float modelview[16];
    float projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const float object[4] = {x, y, 0, 1};
    float eye[4];
    float clip[4];
    transform(modelview, object, eye);
    transform(projection, eye, clip);
    const float w = clip[3];
    raster.valid =
        w > 0 && std::fabs(clip[0]) <= w && std::fabs(clip[1]) <= w && std::fabs(clip[2]) <= w;
    if (!raster.valid) return;
    // The viewport transform as GL applies it: a scale and an offset, in single precision.
    const float half_width = static_cast<float>(viewport[2]) / 2;
    const float half_height = static_cast<float>(viewport[3]) / 2;
    raster.x = clip[0] / w * half_width + (static_cast<float>(viewport[0]) + half_width);
    raster.y = clip[1] / w * half_height + (static_cast<float>(viewport[1]) + half_height);
    raster.depth = (clip[2] / w + 1) / 2;
    lumenfold_current_colour(raster.colour);
}

// Each glyph pixel is a one-pixel quad in window coordinates at the raster position's depth, in
// the colour latched by glRasterPos2f; the raster position then moves on by the glyph's advance.
extern "C" void glutBitmapCharacter(void* /*font*/, int character) {
    if (!raster.valid || character < 0 || character > 255) return;
    const Glyph& glyph = glyphs[character];
    float current_colour[4];
    lumenfold_current_colour(current_colour);
    GLint matrix_mode = 0;
    GLint viewport[4];
    glGetIntegerv(GL_MATRIX_MODE, &matrix_mode);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = lumenfold_drawing_width();
    const int height = lumenfold_drawing_height();
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const float left = std::floor(raster.x);
    const float base = std::floor(raster.y);
    const float z = 1 - 2 * raster.depth;
    glColor4f(raster.colour[0], raster.colour[1], raster.colour[2], raster.colour[3]);
    glBegin(GL_QUADS);
    for (int k = glyph.first_run; k < glyph.end_run; ++k) {
        const GlyphRun& run = glyph_runs[k];
        const float x0 = left + static_cast<float>(run.dx);
        const float x1 = x0 + static_cast<float>(run.length);
        const float y0 = base + static_cast<float>(run.dy);
        glVertex3f(x0, y0, z);
        glVertex3f(x1, y0, z);
        glVertex3f(x1, y0 + 1, z);
        glVertex3f(x0, y0 + 1, z);
    }
    glEnd();
    glColor4f(current_colour[0], current_colour[1], current_colour[2], current_colour[3]);

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(matrix_mode));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    raster.x += static_cast<float>(glyph.advance);
}

extern "C" int glutBitmapWidth(void* /*font*/, int character) {
    return character < 0 || character > 255 ? 0 : glyphs[character].advance;
}

namespace {

// freeglut's circle table: n + 1 sines and cosines around a full circle (or a half one), the
// last equal to the first (or to the far end) exactly.
void circle_table(std::vector<float>& sines, std::vector<float>& cosines, int n, bool half) {
    const int size = std::abs(n);
    const float angle = (half ? 1.0f : 2.0f) * static_cast<float>(std::numbers::pi) /
                        static_cast<float>(n == 0 ? 1 : n);
    sines.assign(static_cast<std::size_t>(size) + 1, 0);
    cosines.assign(static_cast<std::size_t>(size) + 1, 0);
    sines[0] = 0;
    cosines[0] = 1;
    for (int i = 1; i < size; ++i) {
        sines[i] = static_cast<float>(std::sin(angle * static_cast<float>(i)));
        cosines[i] = static_cast<float>(std::cos(angle * static_cast<float>(i)));
    }
    sines[size] = half ? 0 : sines[0];
    cosines[size] = half ? -1 : cosines[0];
}

}  // namespace

// freeglut's sphere: a top vertex, stacks − 1 rings of slices vertices, a bottom vertex, drawn
// as one triangle strip per stack.
extern "C" void glutSolidSphere(GLdouble radius, GLint slices, GLint stacks) {
    if (slices < 2 || stacks < 2) return;
    std::vector<float> sin1, cos1, sin2, cos2;
    circle_table(sin1, cos1, -slices, false);
    circle_table(sin2, cos2, stacks, true);
    const auto r = static_cast<float>(radius);
    std::vector<float> vertices{0, 0, r};
    for (int i = 1; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            vertices.push_back(cos1[j] * sin2[i] * r);
            vertices.push_back(sin1[j] * sin2[i] * r);
            vertices.push_back(cos2[i] * r);
        }
    }
    vertices.insert(vertices.end(), {0, 0, -r});
    const int bottom = static_cast<int>(vertices.size() / 3) - 1;
    auto vertex = [&](int index) { glVertex3fv(&vertices[static_cast<std::size_t>(index) * 3]); };
    for (int stack = 0; stack < stacks; ++stack) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= slices; ++j) {
            const int slice = j % slices;
            if (stack == 0) {
                vertex(1 + slice);
                vertex(0);
            } else if (stack == stacks - 1) {
                vertex(bottom);
                vertex(1 + (stacks - 2) * slices + slice);
            } else {
                const int offset = 1 + (stack - 1) * slices;
                vertex(offset + slice + slices);
                vertex(offset + slice);
            }
        }
        glEnd();
    }
}

extern "C" void glutWireTeapot(GLdouble size) {
    const auto scale = static_cast<float>(size / teapot_capture_size);
    glBegin(GL_LINES);
    for (const auto& segment : teapot_segments) {
        glVertex3f(segment[0] * scale, segment[1] * scale, segment[2] * scale);
        glVertex3f(segment[3] * scale, segment[4] * scale, segment[5] * scale);
    }
    glEnd();
}
