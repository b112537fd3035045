// The few Xlib and GLX calls with which the window frame watches its X window. The page has no
// X server: there is no current display, no event ever arrives to watch, and the calls that
// install handlers or resize the window have nothing to act on.
#include <GL/glx.h>
#include <X11/Xlibint.h>

extern "C" {

Display* glXGetCurrentDisplay(void) {
    return nullptr;
}

GLXDrawable glXGetCurrentDrawable(void) {
    return 0;
}

Bool (*XESetWireToEvent(Display*, int, Bool (*)(Display*, XEvent*, xEvent*)))(Display*, XEvent*,
                                                                              xEvent*) {
    return nullptr;
}

XErrorHandler XSetErrorHandler(XErrorHandler) {
    return nullptr;
}

XIOErrorHandler XSetIOErrorHandler(XIOErrorHandler) {
    return nullptr;
}

int XResizeWindow(Display*, Window, unsigned int, unsigned int) {
    return 0;
}
}
