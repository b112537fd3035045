#include "demo/window.hpp"

#include <GL/freeglut.h>

#include <cstdlib>

#include "demo/console.hpp"
#include "demo/window_watch.hpp"

namespace demo {
namespace {

// A windowed program ends through exit(), from a quit key or a closed window, never by returning
// from main: the check that a console program's return makes is made here as it exits, and a
// standard output that lost lines makes the status 1.
void fail_if_standard_output_lost() {
    if (exit_status(0) != 0) std::_Exit(1);
}

}  // namespace

void open_window(int& argc, char** argv, const WindowRequest& request) {
    std::atexit(fail_if_standard_output_lost);
    glutInit(&argc, argv);
    if (request.position) glutInitWindowPosition(request.position->x, request.position->y);
    glutInitWindowSize(request.width, request.height);
    glutInitDisplayMode(request.display_mode);
    prepare_window_watch();
    glutCreateWindow(request.title);
    watch_window();
}

void carry_out(KeyResult result) {
    if (result == KeyResult::quit) std::exit(0);
    glutPostRedisplay();
}

void set_unit_square_projection() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
}

void draw_text(float x, float y, const char* text) {
    glRasterPos2f(x, y);
    for (const char* c = text; *c != '\0'; ++c) {
        glutBitmapCharacter(GLUT_BITMAP_TIMES_ROMAN_24, static_cast<unsigned char>(*c));
    }
}

void begin_text_overlay(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void end_text_overlay() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

}  // namespace demo
