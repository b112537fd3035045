/*
 * Refits the viewport and projection to a resized window.
 */
#include "demo/aspect_view.hpp"

#include <GL/freeglut.h>

namespace demo {

void reshape_aspect_view(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // glOrtho multiplies the current matrix: without this reset, successive resizes would
    // compound.
    glLoadIdentity();
    const ViewBox box = aspect_view_box(width, height);
    glOrtho(box.left, box.right, box.bottom, box.top, -2, 2);
    glutPostRedisplay();
}

}  // namespace demo
