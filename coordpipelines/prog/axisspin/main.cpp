// axisspin: rotation of a point about an axis by a unit quaternion, r · p · r⁻¹. The blue point
// P turns about the green axis; the red point Q is P turned by the current angle, one degree
// more per frame, and the magenta trail is the whole circle P describes about the axis.
// Keys: 'q' quits; any other key adds one degree.
#include <GL/freeglut.h>

#include <cstdio>
#include <optional>

#include "axis_rotation.hpp"
#include "demo/console.hpp"
#include "demo/gl_vertex.hpp"
#include "demo/quaternion.hpp"
#include "demo/sphere_view.hpp"
#include "demo/window.hpp"

namespace {

constexpr int window_size = 800;
constexpr float axis_length = 2;
constexpr const char* caption_format =
    "Blue point P is rotating to red point Q about the green axis, angle=%3.1f.";

const demo::Point3 turning_point = axisspin::start_point();
const demo::Point3 axis = axisspin::spin_axis();
double angle = axisspin::start_angle;

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    demo::draw_grey_sphere();

    angle = axisspin::advance_angle(angle);

    demo::draw_axes();

    glColor3f(0, 1, 0);
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    demo::vertex({axis_length * axis.x, axis_length * axis.y, axis_length * axis.z});
    glEnd();

    glColor3f(0, 0, 1);
    glPointSize(5);
    demo::draw_point(turning_point);

    glColor3f(1, 0, 1);
    glPointSize(1);
    for (int i = 0; i < axisspin::trail_points; ++i)
        demo::draw_point(axisspin::trail_point(turning_point, axis, i));

    glColor3f(1, 0, 0);
    glPointSize(5);
    demo::draw_point(axisspin::rotated_point(turning_point, axis, angle));

    demo::begin_text_overlay(window_size, window_size);
    glColor3f(0, 0, 0);
    char caption[256];
    std::snprintf(caption, sizeof caption, caption_format, angle);
    demo::draw_text(50, 30, caption);
    demo::end_text_overlay();

    glFlush();
    glutSwapBuffers();
}

void keyboard(unsigned char key, int, int) {
    demo::carry_out(axisspin::press_key(angle, key));
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();

    demo::open_window(argc, argv,
                      {.title = "Quaternion (for rotations)",
                       .position = std::nullopt,  // placed by the window system
                       .width = window_size,
                       .height = window_size,
                       .display_mode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH});
    glutReshapeFunc(demo::reshape_aspect_view);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);

    glClearColor(1, 1, 1, 0);
    glEnable(GL_DEPTH_TEST);

    glutIdleFunc(display);
    glutMainLoop();
}
