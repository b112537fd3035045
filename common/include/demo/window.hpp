// The window frame of the windowed programs: GLUT start-up, text drawing and the text overlay.
#pragma once

#include <optional>

namespace demo {

struct WindowPosition {
    int x = 0;
    int y = 0;
};

// One window as a program requests it; no position lets the window system place it.
struct WindowRequest {
    const char* title = "";
    std::optional<WindowPosition> position;
    int width = 800;
    int height = 800;
    unsigned int display_mode = 0;
};

// What a program's key function asks of its window after a key.
enum class KeyResult { redraw, quit };

// Carries a key function's answer out: redraw asks GLUT for a new frame, quit ends the program
// with exit status 0 (as closing its window does).
void carry_out(KeyResult result);

// glutInit, then the window request and glutCreateWindow. The program registers its callbacks next.
// However the program then ends (a quit key, its window closed or destroyed), a standard output
// that lost anything written to it makes the exit status 1, with "Cannot write standard output"
// on standard error, as in a console program.
void open_window(int& argc, char** argv, const WindowRequest& request);

// glOrtho(0, 1, 0, 1, -1, 1) on the projection matrix, then selects the model-view matrix.
void set_unit_square_projection();

// Draws text in GLUT's 24-point Times Roman with (x, y) at the left end of its base line, in the
// colour that is current when the call is made.
void draw_text(float x, float y, const char* text);

// Brackets captions drawn in pixel units of a width × height window (origin at the lower left):
// both matrices are pushed and reset by begin and restored by end.
void begin_text_overlay(int width, int height);
void end_text_overlay();

}  // namespace demo
