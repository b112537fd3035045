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

shapemover::Matrix4 model_matrix;
shapemover::Matrix4 gl_matrix;
float shift_x = 0;
float shift_y = 0;
float view_min = 0;
float view_max = 0;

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

    glGetFloatv(GL_MODELVIEW_MATRIX, gl_matrix.data());
    shapemover::print_matrix(std::cout, "Model Matrix OpenGL:\n", gl_matrix);
    glutSwapBuffers();
}

void keyboard(unsigned char key, int, int) {
    std::cout << "Key " << key << std::endl;
    shapemover::matrix_for_key(key, model_matrix);
    shapemover::print_matrix(std::cout, "Model Matrix:\n", model_matrix);
    display();
}

void special(int key, int, int) {
    switch (key) {
        case GLUT_KEY_LEFT:
            shapemover::shift_for_arrow(shapemover::Arrow::left, shift_x, shift_y);
            break;
        case GLUT_KEY_RIGHT:
            shapemover::shift_for_arrow(shapemover::Arrow::right, shift_x, shift_y);
            break;
        case GLUT_KEY_UP:
            shapemover::shift_for_arrow(shapemover::Arrow::up, shift_x, shift_y);
            break;
        case GLUT_KEY_DOWN:
            shapemover::shift_for_arrow(shapemover::Arrow::down, shift_x, shift_y);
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
    view_min = -50;
    view_max = 50;
    shapemover::set_identity(model_matrix);

    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutSpecialFunc(special);
    glutKeyboardFunc(keyboard);
    glutMainLoop();
}
