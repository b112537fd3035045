// crossmeet: intersects two random segments PQ and RS in homogeneous coordinates (lines and
// their common point as cross products) and tells whether that point lies on both segments.
// The window shows the full lines in green, the segments in black and the point in red;
// standard output gets the points and the verdict. Keys: any key draws a new pair.
#include <GL/freeglut.h>

#include <cstdio>
#include <iostream>

#include "demo/console.hpp"
#include "demo/random.hpp"
#include "demo/window.hpp"
#include "projective_meet.hpp"

namespace {

constexpr unsigned int seed = 2005;
constexpr int window_size = 800;
constexpr double line_reach = 1600;  // half-length of the drawn full lines, far past the window
constexpr const char* window_title =
    "Line intersection (using projective geometry - cross-product)";

crossmeet::MeetScene scene;

void line_vertex(const demo::HomPoint2& from, const crossmeet::Direction& d, double t) {
    glVertex2f(static_cast<float>(from.x + t * d.x), static_cast<float>(from.y + t * d.y));
}

void point_vertex(const demo::HomPoint2& v) {
    glVertex2f(static_cast<float>(v.x), static_cast<float>(v.y));
}

void display() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    glColor3f(0, 1, 0);
    glBegin(GL_LINES);
    line_vertex(scene.p, scene.dir_pq, -line_reach);
    line_vertex(scene.p, scene.dir_pq, line_reach);
    line_vertex(scene.r, scene.dir_rs, -line_reach);
    line_vertex(scene.r, scene.dir_rs, line_reach);
    glEnd();

    glColor3f(0, 0, 0);
    glBegin(GL_LINES);
    point_vertex(scene.p);
    point_vertex(scene.q);
    glEnd();
    glBegin(GL_LINES);
    point_vertex(scene.r);
    point_vertex(scene.s);
    glEnd();

    glPointSize(5);
    glColor3f(1, 0, 0);
    glBegin(GL_POINTS);
    point_vertex(scene.meet);
    glEnd();
    glPointSize(1);

    demo::begin_text_overlay(window_size, window_size);
    glColor3f(0, 0, 0);
    demo::draw_text(50, 30, "Press any key for another point sequence sample.");
    char caption[256];
    std::snprintf(caption, sizeof caption, "Line segments %s",
                  scene.segments_cross ? "intersect" : "do not intersect");
    demo::draw_text(50, 750, caption);
    demo::end_text_overlay();

    glFlush();
}

void keyboard(unsigned char, int, int) {
    demo::carry_out(crossmeet::press_key(scene, std::cout));
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();
    std::cout << "Line segment intersection using projective geometry." << std::endl;

    demo::open_window(argc, argv,
                      {.title = window_title,
                       .position = demo::WindowPosition{50, 50},
                       .width = window_size,
                       .height = window_size,
                       .display_mode = GLUT_RGB | GLUT_SINGLE});
    glutDisplayFunc(display);
    demo::srand(seed);

    demo::set_unit_square_projection();
    glutKeyboardFunc(keyboard);

    // The first pair, made and written before the window is first drawn.
    keyboard(' ', 0, 0);
    glutMainLoop();
}
