// kisscurve: the osculating circle of the cubic y = 5 (x − 0.5)³ + 0.5, estimated as the circle
// through three nearby curve points, with its radius and curvature.
// Keys: right/up arrow, ';' or '+' move the point right; left/down arrow or '-' move it left;
// every key's code is echoed on standard output. Close the window to end.
#include <GL/freeglut.h>

#include <cmath>
#include <iostream>

#include "demo/console.hpp"
#include "demo/gl_vertex.hpp"
#include "demo/window.hpp"
#include "osculating_circle.hpp"

namespace {

constexpr int window_size = 800;
constexpr int circle_vertices = 500;

kisscurve::Scene scene;

void display() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    glPointSize(1);
    glColor3f(0, 0, 0);
    glBegin(GL_POINTS);
    for (const demo::Point2& p : kisscurve::curve_samples()) demo::vertex(p);
    glEnd();

    glPointSize(5);
    glBegin(GL_POINTS);
    glColor3f(1, 0, 0);
    demo::vertex(demo::Point2{scene.point_x, scene.point_y});
    glColor3f(0, 1, 0);
    demo::vertex(scene.centre);
    glEnd();

    glColor3f(0, 0, 1);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < circle_vertices; ++i) {
        const double theta = i * 6.2831853 / circle_vertices;
        demo::vertex(demo::Point2{scene.centre.x + scene.radius * std::cos(theta),
                                  scene.centre.y + scene.radius * std::sin(theta)});
    }
    glEnd();

    char text[256];
    demo::begin_text_overlay(window_size, window_size);
    glColor3f(0.5, 0, 0);
    kisscurve::point_caption(scene, text);
    demo::draw_text(50, 10, text);
    kisscurve::circle_caption(scene, text);
    demo::draw_text(50, 770, text);
    demo::end_text_overlay();
    glFlush();
}

void keyboard(unsigned char key, int, int) {
    demo::carry_out(kisscurve::press_key(scene, key, std::cout));
}

void special(int key, int x, int y) {
    if (key == GLUT_KEY_LEFT || key == GLUT_KEY_DOWN) keyboard('-', x, y);
    if (key == GLUT_KEY_UP || key == GLUT_KEY_RIGHT) keyboard(';', x, y);
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();
    demo::open_window(argc, argv,
                      {.title = "Osculating Circle (Curvature) Demo.",
                       .position = demo::WindowPosition{50, 50},
                       .width = window_size,
                       .height = window_size,
                       .display_mode = GLUT_RGB | GLUT_SINGLE});
    glutDisplayFunc(display);
    std::cout << "Osculating circle." << std::endl;
    demo::set_unit_square_projection();

    scene.point_x = 0.5;
    scene.point_y = kisscurve::curve_y(0.5);
    keyboard(';', 0, 0);

    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutMainLoop();
}
