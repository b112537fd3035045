// hullwrap: the convex hull of 150 random points, computed by a generic monotone-chain
// algorithm that takes its point type and turn test from a geometric traits class.
// The window shows the points in blue and the hull in red; standard output gets the number of
// hull vertices. Keys: any key draws a new set.
#include <GL/freeglut.h>

#include <iostream>

#include "convex_hull.hpp"
#include "demo/console.hpp"
#include "demo/gl_vertex.hpp"
#include "demo/random.hpp"
#include "demo/window.hpp"

namespace {

constexpr unsigned int seed = 2005;
constexpr const char* window_title =
    "Convex Hull (Geometric Traits Class)| Push any key for another set";

hullwrap::HullScene scene;

void display() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    glColor3f(0, 0, 1);
    glPointSize(2);
    glBegin(GL_POINTS);
    for (const demo::Point2& p : scene.points) demo::vertex(p);
    glEnd();

    glColor3f(1, 0, 0);
    glBegin(GL_LINE_LOOP);
    for (const demo::Point2& p : scene.hull) demo::vertex(p);
    glEnd();

    glFlush();
}

void keyboard(unsigned char, int, int) {
    demo::carry_out(hullwrap::press_key(scene, std::cout));
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();
    std::cout << "Convex hull with a geometric traits class and the standard containers."
              << std::endl;

    demo::open_window(argc, argv,
                      {.title = window_title,
                       .position = demo::WindowPosition{50, 50},
                       .width = 800,
                       .height = 800,
                       .display_mode = GLUT_RGB | GLUT_SINGLE});
    glutDisplayFunc(display);
    demo::srand(seed);

    demo::set_unit_square_projection();
    glutKeyboardFunc(keyboard);

    // The first set, made and counted before the window is first drawn.
    keyboard(0, 0, 0);
    glutMainLoop();
}
