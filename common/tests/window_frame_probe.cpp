// A small window drawn with the window frame, for window_frame_test to look at: a 300 × 200
// window at (40, 60), a blue square over [0.25, 0.5]² of the unit square, and captions in the
// text overlay: "Hi" at (10, 10) in red, an empty text, and a text whose start lies left of the
// window. Each redraw prints what the overlay left of the matrices; the key q quits.
#include <GL/freeglut.h>

#include <array>
#include <iostream>

#include "demo/window.hpp"

namespace {

constexpr int width = 300;
constexpr int height = 200;
const demo::WindowRequest window = {"Window frame probe", demo::WindowPosition{40, 60}, width,
                                    height, GLUT_RGB | GLUT_SINGLE};

struct MatrixState {
    std::array<float, 16> projection;
    std::array<float, 16> model_view;
    int projection_depth;
    int model_view_depth;
    int mode;
    bool operator==(const MatrixState&) const = default;
};

MatrixState matrix_state() {
    MatrixState state{};
    glGetFloatv(GL_PROJECTION_MATRIX, state.projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, state.model_view.data());
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &state.projection_depth);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &state.model_view_depth);
    glGetIntegerv(GL_MATRIX_MODE, &state.mode);
    return state;
}

void display() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2f(0.25f, 0.25f);
    glVertex2f(0.5f, 0.25f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(0.25f, 0.5f);
    glEnd();

    const MatrixState before = matrix_state();
    demo::begin_text_overlay(width, height);
    // In the overlay a pixel position maps to itself: (width, height) is the top-right corner.
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    std::cout << "overlay scale " << projection[0] * width / 2 << " " << projection[5] * height / 2
              << std::endl;
    glColor3f(1, 0, 0);
    demo::draw_text(10, 10, "Hi");
    demo::draw_text(150, 100, "");
    demo::draw_text(-50, 150, "Hidden words");
    demo::end_text_overlay();
    std::cout << (matrix_state() == before ? "matrices restored" : "matrices changed") << std::endl;
    glFlush();
}

void keyboard(unsigned char key, int, int) {
    if (key == 'q') demo::carry_out(demo::KeyResult::quit);
}

}  // namespace

int main(int argc, char** argv) {
    demo::open_window(argc, argv, window);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    demo::set_unit_square_projection();
    glutMainLoop();
}
