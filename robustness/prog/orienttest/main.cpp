// orienttest: two random segments in the unit square, red with their crossing point when the
// tolerance-based orientation predicate says they intersect, green when it says they do not.
// Reads and writes no files. Any key draws a new pair and prints it; closing the window ends it.
#include <GL/freeglut.h>

#include <iostream>

#include "demo/console.hpp"
#include "demo/gl_vertex.hpp"
#include "demo/random.hpp"
#include "demo/window.hpp"
#include "segment_pair.hpp"

namespace {

constexpr int window_size = 800;
constexpr unsigned int seed = 2005;

// The scene; GLUT callbacks carry no context.
orienttest::SegmentPair scene;

void label(const demo::Point2& point, const char* text) {
    demo::draw_text(static_cast<float>(window_size * point.x),
                    static_cast<float>(window_size * point.y), text);
}

void display() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    if (const auto point = orienttest::crossing(scene)) {
        glColor3f(1, 0, 0);
        glPointSize(5);
        demo::draw_point(*point);
        orienttest::write_point(std::cout, *point);
    } else {
        glColor3f(0, 1, 0);
    }

    glBegin(GL_LINES);
    demo::vertex(scene.first.a);
    demo::vertex(scene.first.b);
    demo::vertex(scene.second.a);
    demo::vertex(scene.second.b);
    glEnd();

    demo::begin_text_overlay(window_size, window_size);
    glColor3f(0, 0, 0);
    label(scene.first.a, "a1");
    label(scene.first.b, "b1");
    label(scene.second.a, "a2");
    label(scene.second.b, "b2");
    demo::draw_text(50, 30, "Press any key for another point sequence sample.");
    demo::end_text_overlay();

    glFlush();
}

void keyboard(unsigned char, int, int) {
    demo::carry_out(orienttest::press_key(scene, std::cout));
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();
    demo::open_window(argc, argv,
                      {.title = "Line segment detection",
                       .position = demo::WindowPosition{50, 50},
                       .width = window_size,
                       .height = window_size,
                       .display_mode = GLUT_RGB | GLUT_SINGLE});
    glutDisplayFunc(display);
    demo::srand(seed);
    std::cout << "Basic primitive for checking whether two segments intersect or not." << std::endl;
    demo::set_unit_square_projection();
    scene = orienttest::first_pair();
    glutKeyboardFunc(keyboard);
    glutMainLoop();
}
