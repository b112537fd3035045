// sweepcross: decides whether any two of ten random segments cross by sweeping a vertical line
// from left to right over their endpoints, testing only segments that become neighbours on it.
// The window shows the segments, the sweep line, the segments it crosses and their neighbours;
// standard output narrates each step. Keys: 'r' a new set, any other key the next event.
#include <GL/freeglut.h>

#include <cstdio>
#include <iostream>

#include "demo/console.hpp"
#include "demo/random.hpp"
#include "demo/window.hpp"
#include "sweep_line.hpp"

namespace {

constexpr int segment_count = 10;
constexpr unsigned int seed = 2005;
constexpr const char* window_title =
    "Line segment intersection detection algorithm (Sweep line algorithm).";

sweepcross::Sweep sweep(segment_count);

void draw_segment(const sweepcross::SweepSegment& s) {
    glVertex2f(static_cast<float>(s.left.x), static_cast<float>(s.left.y));
    glVertex2f(static_cast<float>(s.right.x), static_cast<float>(s.right.y));
}

void draw_single_segment(int index) {
    glBegin(GL_LINES);
    draw_segment(sweep.segments[index]);
    glEnd();
}

void display() {
    glClearColor(1, 1, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    glColor3f(0, 0, 1);
    glPointSize(2);
    glBegin(GL_LINES);
    for (const auto& s : sweep.segments) draw_segment(s);
    glEnd();

    glColor3f(0, 0, 0);
    char caption[256];
    for (int i = 0; i < segment_count; ++i) {
        const auto& s = sweep.segments[i];
        std::snprintf(caption, sizeof caption, "%3d", i);
        demo::draw_text(static_cast<float>((s.left.x + s.right.x) / 2),
                        static_cast<float>((s.left.y + s.right.y) / 2), caption);
    }

    glColor3f(0, 1, 0);
    glPointSize(4);
    glBegin(GL_POINTS);
    for (const auto& s : sweep.segments) draw_segment(s);
    glEnd();

    const auto& event = sweepcross::current_event_point(sweep);
    const auto x = static_cast<float>(event.x);
    const auto y = static_cast<float>(event.y);
    glColor3f(1, 0, 0);
    glBegin(GL_LINES);
    glVertex2f(x, 0);
    glVertex2f(x, 1);
    glVertex2f(0, y);
    glVertex2f(1, y);
    glEnd();

    // The crossings of the sweep line with the active segments, bottom to top.
    glPointSize(15);
    glColor3f(0, 0, 0);
    glBegin(GL_POINTS);
    for (const auto& k : sweep.active) {
        glVertex2f(x, static_cast<float>(k.slope * event.x + k.intercept));
    }
    glEnd();
    sweepcross::write_sweep_order(sweep, std::cout);

    glLineWidth(3);
    glColor3f(0.3f, 0.3f, 0.3f);
    if (sweep.above_index > -1) draw_single_segment(sweep.above_index);
    if (sweep.below_index > -1) draw_single_segment(sweep.below_index);
    glLineWidth(1);

    if (sweep.current_index > -1) {
        glColor3f(0, 1, 0);
        draw_single_segment(sweep.current_index);
    }

    if (sweep.detected) {
        glColor3f(1, 0, 0);
        demo::draw_text(0.1f, 0.9f,
                        "Detected a pair of intersecting line segments! Press 'r' for another set");
        glColor3f(1, 0, 0);
        glLineWidth(5);
        glBegin(GL_LINES);
        draw_segment(sweep.segments[sweep.pair_first]);
        draw_segment(sweep.segments[sweep.pair_second]);
        glEnd();
        glLineWidth(1);
    }

    if (sweepcross::finished(sweep)) {
        glColor3f(1, 0, 0);
        demo::draw_text(
            0.01f, 0.9f,
            "I have not detected any pair of intersecting segments ! Press 'r' for another set");
    }

    glFlush();
    glutSwapBuffers();
}

void keyboard(unsigned char key, int, int) {
    // Drawn at once rather than posted: each key's narration is followed by the order line its
    // own redraw prints, which a posted redraw could merge with the next key's.
    if (sweepcross::press_key(sweep, key, std::cout) == demo::KeyResult::redraw) display();
}

}  // namespace

int main(int argc, char** argv) {
    demo::print_banner();
    std::cout << "Press 'r' key to draw another line segment set." << std::endl;

    // The first set is drawn before the window exists; seeding again afterwards makes the
    // first 'r' repeat it.
    demo::srand(seed);
    sweepcross::generate_segments(sweep, std::cout);

    demo::open_window(argc, argv,
                      {.title = window_title,
                       .position = demo::WindowPosition{50, 50},
                       .width = 900,
                       .height = 900,
                       .display_mode = GLUT_RGB | GLUT_SINGLE});
    glutDisplayFunc(display);
    demo::srand(seed);

    demo::set_unit_square_projection();
    glutKeyboardFunc(keyboard);
    glutMainLoop();

    // The program's own closing prompt, should the main loop ever return.
    demo::wait_for_return("Press Return key");
    return 0;
}
