// icofacet: the unit sphere approximated by recursive subdivision of the icosahedron, grey
// triangles with thick black edges. The mesh turns about a tilted axis and, while it turns, the
// subdivision level follows the angle from 0 up to 5 over each full turn.
// Keys: space toggles the animation, '+' / '-' raise / lower the level (0 to 6), 'q' quits.
#include <GL/freeglut.h>

#include <iostream>
#include <optional>

#include "demo/console.hpp"
#include "demo/window.hpp"
#include "icosahedron.hpp"

namespace {

constexpr int window_size = 1024;
constexpr double half_extent = 1.25;
constexpr float edge_width = 3;

icofacet::MeshState state;

void draw_leaf(const icofacet::Vertex& p, const icofacet::Vertex& q, const icofacet::Vertex& r) {
    glColor3f(0.5f, 0.5f, 0.5f);
    glBegin(GL_TRIANGLES);
    glVertex3fv(p.data());
    glVertex3fv(q.data());
    glVertex3fv(r.data());
    glEnd();
    glColor3f(0, 0, 0);
    glLineWidth(edge_width);
    glBegin(GL_LINE_LOOP);
    glVertex3fv(p.data());
    glVertex3fv(q.data());
    glVertex3fv(r.data());
    glEnd();
}

void display() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0.5, 0.5, -1.5, 0, 0, 0, 0, 1, 0);

    icofacet::advance_angle(state);
    glPushMatrix();
    glRotatef(state.angle, 1, 0, 1);
    for (const auto& face : icofacet::ico_faces) {
        icofacet::subdivide_triangle(icofacet::ico_vertices[face[0]],
                                     icofacet::ico_vertices[face[1]],
                                     icofacet::ico_vertices[face[2]], state.level, draw_leaf);
    }
    glPopMatrix();
    glFlush();
    glutSwapBuffers();
}

void idle() {
    icofacet::couple_level(state);
    glutPostRedisplay();
}

void reshape(int width, int height) {
    // The projection ignores the window's proportions: a non-square window stretches the mesh.
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half_extent, half_extent, -half_extent, half_extent, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int) {
    demo::carry_out(icofacet::press_key(state, key));
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();
    std::cout << "Recursive subdivision of the icosahedron for approximating the sphere."
              << std::endl;
    std::cout << "' ' SPACE: toggle on/off animation." << std::endl;
    std::cout << "+/- increase/decrease subdivision level." << std::endl;

    demo::open_window(argc, argv,
                      {.title = "Icosahedron subdivision for approximating the sphere",
                       .position = std::nullopt,  // placed by the window system
                       .width = window_size,
                       .height = window_size,
                       .display_mode = GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH});
    glutReshapeFunc(reshape);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutIdleFunc(idle);

    glClearColor(1, 1, 1, 0);
    glEnable(GL_DEPTH_TEST);
    // Edge loops at exactly the faces' depth would lose the depth test about half the time.
    // Pushing the filled triangles back lets the edges always show, and by two pixels' worth of
    // their depth slope since a 3-pixel line reaches 1.5 pixels beside the edge.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2, 2);

    glutMainLoop();
}
