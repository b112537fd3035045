// glidearc: spherical linear interpolation of quaternions. Two random points P (blue) and Q
// (magenta) on a grey sphere, the interpolated great-circle arc between them (green) and a red
// point that runs along it as L grows by 0.01 per frame.
// Keys: 'q' quits; any other key chooses a new pair of points (L runs on).
#include <GL/freeglut.h>

#include <cstdio>
#include <optional>

#include "demo/console.hpp"
#include "demo/gl_vertex.hpp"
#include "demo/random.hpp"
#include "demo/sphere_view.hpp"
#include "demo/window.hpp"
#include "slerp_arc.hpp"

namespace {

constexpr unsigned int seed = 1234;
constexpr int window_size = 800;
constexpr const char* caption_format = "Spherical Linear Interpolation of Quaternions (L=%.3f)";
constexpr const char* key_hint = "Press any key to initialize another pair of points.";

glidearc::PointPair pair;

void display() {
    static double animation_l = 0;  // where the red point runs on the arc, one step per frame
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    demo::draw_grey_sphere();

    demo::draw_axes();

    glColor3f(0, 0, 1);
    glPointSize(10);
    demo::draw_point(pair.p);
    glColor3f(1, 0, 1);
    demo::draw_point(pair.q);

    glColor3f(0, 1, 0);
    glPointSize(1);
    glBegin(GL_LINE_STRIP);
    for (const double t : glidearc::arc_parameters()) demo::vertex(glidearc::arc_point(pair, t));
    glEnd();

    animation_l = glidearc::advance_l(animation_l);
    glColor3f(1, 0, 0);
    glPointSize(5);
    demo::draw_point(glidearc::arc_point(pair, animation_l));

    demo::begin_text_overlay(window_size, window_size);
    glColor3f(0, 0, 0);
    char caption[256];
    std::snprintf(caption, sizeof caption, caption_format, animation_l);
    demo::draw_text(50, 30, caption);
    demo::draw_text(50, 770, key_hint);
    demo::end_text_overlay();

    glFlush();
    glutSwapBuffers();
}

void keyboard(unsigned char key, int, int) {
    demo::carry_out(glidearc::press_key(pair, key));
}

}  // namespace

int main(int argc, char** argv) {
    demo::srand(seed);
    demo::print_banner();

    demo::open_window(argc, argv,
                      {.title = "Quaternion glidearc",
                       .position = std::nullopt,  // placed by the window system
                       .width = window_size,
                       .height = window_size,
                       .display_mode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH});
    glutReshapeFunc(demo::reshape_aspect_view);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutIdleFunc(display);

    glClearColor(1, 1, 1, 0);
    glEnable(GL_DEPTH_TEST);
    keyboard(0, 0, 0);

    glutMainLoop();
}
