// barrelbend: first-order radial lens distortion. 160 concentric circles around the window's
// centre are drawn through r → r (1 + kappa1 r²) over a fixed square grid.
// Keys: '>' raises kappa1 (pincushion), '<' lowers it (barrel), 'q' quits.
#include <GL/freeglut.h>

#include "demo/console.hpp"
#include "demo/gl_vertex.hpp"
#include "demo/window.hpp"
#include "radial_distortion.hpp"

namespace {

constexpr int window_size = 800;
constexpr int grid_spacing = 50;
constexpr double centre = 400;
constexpr int radius_step = 5;

double kappa1 = 0;

void draw_distorted_circle(double cx, double cy, double r) {
    glBegin(GL_LINE_LOOP);
    for (const demo::Point2& p : barrelbend::distorted_circle(kappa1, cx, cy, r)) {
        demo::vertex(p);
    }
    glEnd();
}

void display() {
    glClear(GL_COLOR_BUFFER_BIT);

    glColor3f(0, 0, 0);
    glBegin(GL_LINES);
    for (int y = 0; y < window_size; y += grid_spacing) {
        glVertex2f(0, y);
        glVertex2f(window_size, y);
    }
    for (int x = 0; x < window_size; x += grid_spacing) {
        glVertex2f(x, 0);
        glVertex2f(x, window_size);
    }
    glEnd();

    glColor3f(0, 0, 1);
    for (int r = 0; r < window_size; r += radius_step) draw_distorted_circle(centre, centre, r);

    char text[256];
    glColor3f(0, 0, 0);
    barrelbend::kappa_caption(kappa1, text);
    demo::draw_text(50, 30, text);
    demo::draw_text(50, 770, "Press  '<'/'>' for kappa1");
    glFlush();
    glutSwapBuffers();
}

void keyboard(unsigned char key, int, int) {
    demo::carry_out(barrelbend::press_key(kappa1, key));
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();
    demo::open_window(argc, argv,
                      {.title = "Radial distortions",
                       .position = std::nullopt,  // placed by the window system
                       .width = window_size,
                       .height = window_size,
                       .display_mode = GLUT_RGB | GLUT_DOUBLE});
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);

    // Pixel coordinates through the model-view matrix; the projection stays the identity.
    glOrtho(0, window_size, 0, window_size, -1, 1);
    glClearColor(1, 1, 1, 0);
    glutMainLoop();
}
