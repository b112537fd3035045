#include "demo/window_watch.hpp"

#include "demo/address_sanitizer.hpp"

#include <GL/freeglut.h>
#include <GL/glx.h>

#include <algorithm>
#include <cstdlib>

#if DEMO_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

// Xlib's interface for watching events as they arrive; it defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace demo {

namespace {

// GLUT ignores a DestroyNotify, so a program whose window another client destroys would wait
// for events forever (or, when it draws all the time, die of an X error about the missing
// window). And the software GL driver crashes when a window grows to near 32767 pixels, beyond
// what its viewport can address anyway. The frame therefore watches the window's events as Xlib
// reads them, before GLUT sees them, and acts in a GLUT timer, where it may talk to the server.
Window program_window = 0;
bool window_gone = false;
int largest_width = 0;
int largest_height = 0;
int clamped_width = 0;
int clamped_height = 0;

using EventConverter = Bool (*)(Display*, XEvent*, xEvent*);
EventConverter convert_destroy_notify = nullptr;
EventConverter convert_configure_notify = nullptr;
XErrorHandler report_x_error = nullptr;

void end_program(int) {
    std::exit(0);
}

void shrink_window(int) {
    XResizeWindow(glXGetCurrentDisplay(), program_window, static_cast<unsigned>(clamped_width),
                  static_cast<unsigned>(clamped_height));
}

// GLUT destroys the window itself as it ends after a close; timers are for a running GLUT only.
bool glut_running() {
    return glutGet(GLUT_INIT_STATE) != 0;
}

// The program ends in a GLUT timer, once, as soon as it learns that its window is gone.
void note_window_gone() {
    if (window_gone || !glut_running()) return;
    window_gone = true;
    glutTimerFunc(0, end_program, 0);
}

Bool on_destroy_notify(Display* display, XEvent* event, xEvent* wire) {
    const Bool keep = convert_destroy_notify(display, event, wire);
    if (event->xdestroywindow.window == program_window) note_window_gone();
    return keep;
}

// A size beyond the driver's viewport reaches GLUT (and the program's reshape) already clamped;
// the timer then brings the window itself to that size before anything is drawn at the old one.
Bool on_configure_notify(Display* display, XEvent* event, xEvent* wire) {
    const Bool keep = convert_configure_notify(display, event, wire);
    XConfigureEvent& configure = event->xconfigure;
    if (configure.window == program_window && glut_running() &&
        (configure.width > largest_width || configure.height > largest_height)) {
        configure.width = clamped_width = std::min(configure.width, largest_width);
        configure.height = clamped_height = std::min(configure.height, largest_height);
        glutTimerFunc(0, shrink_window, 0);
    }
    return keep;
}

#if DEMO_ADDRESS_SANITIZER
// The GL driver is a library that GL loads at run time and unloads as the program exits, before
// the leak checker of the sanitizer build looks: the records it keeps to the end would be
// reported from an unknown module. Marking every loaded driver (Mesa's */dri/*_dri.so) as never
// to be unloaded keeps its name on those reports, and the suppression below names it.
int keep_driver_loaded(dl_phdr_info* library, std::size_t, void*) {
    if (std::strstr(library->dlpi_name, "/dri/") != nullptr) {
        dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}
#endif

// Once the window is gone, the requests still under way about it fail; that is expected. A
// program that draws all the time may even hear of it first from such an error about its
// window (a swap of a destroyed drawable), before the DestroyNotify arrives. Any other X error
// is a fault and Xlib reports it as ever.
int on_x_error(Display* display, XErrorEvent* error) {
    if (program_window != 0 && error->resourceid == program_window) note_window_gone();
    return window_gone ? 0 : report_x_error(display, error);
}

// The connection to the X server is lost (the server ended, or a client such as xkill closed
// it): the window went with it, so the program ends as when its window is closed.
int on_connection_lost(Display*) {
#if DEMO_ADDRESS_SANITIZER
    dl_iterate_phdr(keep_driver_loaded,
                    nullptr);  // the connection may go before open_window did it
#endif
    std::exit(0);
}

void watch_events() {
    Display* display = glXGetCurrentDisplay();
    program_window = glXGetCurrentDrawable();
    GLint largest[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, largest);
    largest_width = largest[0];
    largest_height = largest[1];
    convert_destroy_notify = XESetWireToEvent(display, DestroyNotify, on_destroy_notify);
    convert_configure_notify = XESetWireToEvent(display, ConfigureNotify, on_configure_notify);
    // The window is on the screen from glutCreateWindow on, so another client may destroy it
    // before the watch above began: its DestroyNotify may already wait in Xlib's queue,
    // converted unseen (one still to come passes the watch).
    XEvent destroyed;
    if (XCheckTypedWindowEvent(display, program_window, DestroyNotify, &destroyed)) {
        note_window_gone();
    }
}

}  // namespace

#if DEMO_ADDRESS_SANITIZER
// The leak checker's built-in suppressions for every windowed program: the driver's records are
// not our leaks, and a clean run says nothing about them.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

void prepare_window_watch() {
    // Xlib's error handlers serve every connection; they are in place before the window exists,
    // so that a connection lost at once ends the program as a closed window does.
    report_x_error = XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_connection_lost);
}

void watch_window() {
    watch_events();
#if DEMO_ADDRESS_SANITIZER
    dl_iterate_phdr(keep_driver_loaded, nullptr);
#endif
}

}  // namespace demo
