// shapemover: the elementary 2D transformations as OpenGL 4 × 4 matrices, applied to a small
// face. After each change both the program's model matrix and OpenGL's model-view matrix are
// printed, so the two can be compared.
// Keys: i identity, t translate, r rotate 45°, x / y mirror in an axis, o through the origin,
// k / l shear; the arrows shift the figure. Close the window to end.
#include <GL/freeglut.h>

#include <iostream>

#include "demo/console.hpp"
#include "demo/window.hpp"
#include "transform_table.hpp"

namespace {

constexpr int window_size = 512;
// The extent of the axes and of the orthographic view, in x and y.
constexpr float view_min = -50;
constexpr float view_max = 50;
// The change of a shift per arrow key.
constexpr float shift_step = 0.1f;

shapemover::Matrix4 model_matrix;
// A translation in front of the model matrix, along the window's axes.
float shift_x = 0;
float shift_y = 0;

void reshape(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(view_min, view_max, view_min, view_max, -1, 1);
}

void display() {
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glColor3f(1, 0, 0);
    glBegin(GL_LINES);
    glVertex2f(view_min, 0);
    glVertex2f(view_max, 0);
    glVertex2f(0, view_min);
    glVertex2f(0, view_max);
    glEnd();

    glTranslatef(shift_x, shift_y, 0);
    glMultMatrixf(model_matrix.data());
    glColor3f(0, 0, 0);
    for (const auto& polyline : shapemover::face_polylines()) {
        glBegin(GL_LINE_STRIP);
        for (const shapemover::Vertex& v : polyline) glVertex2f(v.x, v.y);
        glEnd();
    }

    shapemover::Matrix4 gl_matrix;
    glGetFloatv(GL_MODELVIEW_MATRIX, gl_matrix.data());
    shapemover::print_matrix(std::cout, "Model Matrix OpenGL:\n", gl_matrix);
    glutSwapBuffers();
}

void keyboard(unsigned char key, int, int) {
    // Drawn at once rather than posted: each letter's "Model Matrix" is followed by the OpenGL
    // matrix its own redraw prints, which a posted redraw could merge with the next key's.
    if (shapemover::press_key(model_matrix, key, std::cout) == demo::KeyResult::redraw) display();
}

// Every special key redraws; the arrows first move the shift by one step.
void special(int key, int, int) {
    switch (key) {
        case GLUT_KEY_LEFT:
            shift_x -= shift_step;
            break;
        case GLUT_KEY_RIGHT:
            shift_x += shift_step;
            break;
        case GLUT_KEY_UP:
            shift_y += shift_step;
            break;
        case GLUT_KEY_DOWN:
            shift_y -= shift_step;
            break;
    }
    glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();
    demo::open_window(argc, argv,
                      {.title = "2D Transformations in OpenGL(R)",
                       .position = demo::WindowPosition{0, 0},
                       .width = window_size,
                       .height = window_size,
                       .display_mode = GLUT_RGB | GLUT_DOUBLE});
    shapemover::set_identity(model_matrix);

    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutSpecialFunc(special);
    glutKeyboardFunc(keyboard);
    glutMainLoop();
}
