/*
 * Sets an orthographic projection for a freeglut window and draws a grey sphere and three yellow
 * axes from the origin.
 */
#include "demo/sphere_view.hpp"

#include <GL/freeglut.h>

namespace demo {
namespace {
constexpr double sphere_radius = 0.99;
constexpr int sphere_slices = 32;
constexpr int sphere_stacks = 32;
// Longer than the sphere's radius, so the axes stick out of it, and equal to the depth limit given
// to glOrtho.
constexpr float axis_length = 2;
}  // namespace

void reshape_aspect_view(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const ViewBox box = aspect_view_box(width, height);
    // GL_PROJECTION stays the current matrix mode afterwards.
    glOrtho(box.left, box.right, box.bottom, box.top, -2, 2);
    glutPostRedisplay();
}

void draw_grey_sphere() {
    glColor3f(0.8f, 0.8f, 0.8f);
    glutSolidSphere(sphere_radius, sphere_slices, sphere_stacks);
}

void draw_axes() {
    glColor3f(1, 1, 0);
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3f(0, axis_length, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(axis_length, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, axis_length);
    glEnd();
}

}  // namespace demo
