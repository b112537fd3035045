// quadview: one scene, a wire teapot above a floor square, in four viewports that split the
// window into quarters: a perspective view from a corner of the scene (bottom left) and the
// front, top and side views along the axes. No keys; closing the window ends it.
#include <GL/freeglut.h>

#include <optional>

#include "demo/console.hpp"
#include "demo/window.hpp"
#include "quarter_views.hpp"

namespace {

constexpr int start_size = 750;
constexpr double box = 2;  // the orthographic views show −2 to 2 along every axis
constexpr double field_of_view = 45;
constexpr double perspective_aspect = 1;
constexpr double near_plane = 1;
constexpr double far_plane = 10000;
constexpr float floor_height = -1;
constexpr float floor_half = 2;
constexpr float teapot_tilt = 10;  // degrees about the x axis
constexpr double teapot_size = 1;

int window_width = start_size;
int window_height = start_size;

void init() {
    glClearColor(1, 1, 1, 1);
    glColor3f(0, 0, 0);
    glClearDepth(1.0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-box, box, -box, box, -box, box);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Leaves the teapot's tilt on the model-view matrix: the caller's push and pop discard it.
void scene() {
    glColor3f(0.95f, 0.95f, 0.95f);
    glPushMatrix();
    glTranslatef(0, floor_height, 0);
    glBegin(GL_QUADS);
    glVertex3f(floor_half, 0, floor_half);
    glVertex3f(floor_half, 0, -floor_half);
    glVertex3f(-floor_half, 0, -floor_half);
    glVertex3f(-floor_half, 0, floor_half);
    glEnd();
    glPopMatrix();

    glColor3f(0.3f, 0.3f, 0.3f);
    glRotatef(teapot_tilt, 1, 0, 0);
    glPushMatrix();
    glutWireTeapot(teapot_size);
    glPopMatrix();
}

void look(const quadview::QuarterView& view) {
    gluLookAt(view.eye.x, view.eye.y, view.eye.z, view.centre.x, view.centre.y, view.centre.z,
              view.up.x, view.up.y, view.up.z);
}

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const quadview::QuarterView& view : quadview::quarter_views(window_width, window_height)) {
        glViewport(view.viewport.x, view.viewport.y, view.viewport.width, view.viewport.height);
        if (view.perspective) {
            glMatrixMode(GL_PROJECTION);
            glPushMatrix();
            glLoadIdentity();
            gluPerspective(field_of_view, perspective_aspect, near_plane, far_plane);
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            look(view);
            scene();
            glPopMatrix();
            glMatrixMode(GL_PROJECTION);
            glPopMatrix();
        } else {
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            look(view);
            scene();
            glPopMatrix();
        }
    }
    glFlush();
    glutSwapBuffers();
}

void reshape(int width, int height) {
    window_width = width;
    window_height = height;
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();

    demo::open_window(argc, argv,
                      {.title = "Several viewports mapped on a single screen",
                       .position = std::nullopt,  // placed by the window system
                       .width = start_size,
                       .height = start_size,
                       .display_mode = GLUT_RGB | GLUT_SINGLE | GLUT_DEPTH});
    init();
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);

    glutMainLoop();
}
