#include "window_session.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "child_process.hpp"

extern char** environ;

namespace lumenfold_test {
namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

namespace {

// The virtual screen: 24-bit colour, large enough for the biggest window (1024 × 1024).
constexpr const char* screen_size = "1280x1100x24";
constexpr milliseconds poll_interval{20};

// Starting Xvfb costs ten times a session on one that runs (it loads the GL driver and
// compiles its keymap), so sessions share servers, one session at a time: each server of the
// pool has a lock, held while a session lasts, and a record, "display mark", in a folder of
// this user's. A server ends by itself ten seconds after its last session.
constexpr const char* idle_seconds = "10";
constexpr const char* pool_mark = "LUMENFOLD_DISPLAY_POOL";
// How long the windows of the session before may take to go once its program has ended.
constexpr milliseconds leftover_timeout{5000};

// The pool's folder is made for this user alone. One of that name that someone else made, or
// that others may write in, could hand a session another user's display: it is refused.
fs::path display_pool() {
    const fs::path pool =
        fs::temp_directory_path() / ("lumenfold-displays-" + std::to_string(getuid()));
    if (::mkdir(pool.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error("cannot make " + pool.string() + ": " + std::strerror(errno));
    }
    struct stat facts {};
    if (::lstat(pool.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode) || facts.st_uid != getuid() ||
        (facts.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        throw std::runtime_error(pool.string() +
                                 " is not a folder that only this user may write in");
    }
    return pool;
}

// The mark on the root window of a display of the pool; empty on any other.
std::string root_mark(Display* display) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    const Atom mark = XInternAtom(display, pool_mark, True);
    if (mark == None ||
        XGetWindowProperty(display, DefaultRootWindow(display), mark, 0, 64, False, XA_STRING,
                           &type, &format, &count, &left, &value) != Success ||
        value == nullptr) {
        return "";
    }
    std::string text(reinterpret_cast<const char*>(value), count);
    XFree(value);
    return text;
}

Display* as_display(void* display) {
    return static_cast<Display*>(display);
}

// Xlib's default error handler ends the process; a session only wants the failed call to fail
// (a window that went away while being read, say).
int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

// Polls `done` until it holds or the time is up; returns whether it held.
bool wait_until(milliseconds timeout, const std::function<bool()>& done) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(poll_interval);
    }
}

std::string window_title(Display* display, Window window) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return "";
    std::string title = name;
    XFree(name);
    return title;
}

// The shift needed to bring the top bit of `mask` to bit 7, for 8-bit channels.
int channel_shift(unsigned long mask) {
    return static_cast<int>(std::bit_width(mask)) - 8;
}

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    const unsigned long value = pixel & mask;
    const int shift = channel_shift(mask);
    return static_cast<std::uint8_t>(shift >= 0 ? value >> shift : value << -shift);
}

// Where in a pixel's 32-bit word the channel of `mask` lies, as a byte offset, when it is a whole
// byte of it; -1 when the image has no 32-bit words or the channel is not a byte of its own.
int byte_in_word(const XImage& image, unsigned long mask) {
    if (image.bits_per_pixel != 32) return -1;
    for (int k = 0; k < 4; ++k) {
        if (mask == 0xffUL << (8 * k)) return image.byte_order == LSBFirst ? k : 3 - k;
    }
    return -1;
}

}  // namespace

Rgb Picture::at(int x, int y) const {
    const std::uint8_t* pixel = &bytes.at((static_cast<std::size_t>(y) * width + x) * 3);
    return {pixel[0], pixel[1], pixel[2]};
}

WindowSession::WindowSession(const fs::path& program, const fs::path& folder,
                             const fs::path& streams_stem) {
    const fs::path stem = streams_stem.empty() ? folder : streams_stem;
    out_file_ = stem.string() + ".stdout";
    err_file_ = stem.string() + ".stderr";
    take_display();
    try {
        start_program(program, folder);
    } catch (...) {
        XCloseDisplay(as_display(display_));
        throw;
    }
}

WindowSession::~WindowSession() {
    if (!program_ended()) end_child(program_pid_);
    XCloseDisplay(as_display(display_));
    // The display's lock goes with the session, and the display to the next session.
}

void WindowSession::take_display() {
    const fs::path pool = display_pool();
    for (int slot = 0;; ++slot) {
        Descriptor lock = open_file(pool / (std::to_string(slot) + ".lock"), O_RDONLY | O_CREAT);
        if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) continue;  // another session's
        const fs::path record = pool / (std::to_string(slot) + ".server");
        if (!open_pooled_display(read_file(record))) {
            start_display();
            // A mark on the new server's root window, also kept in the record, tells it from
            // any other server that later takes the same display number.
            const std::string mark = std::to_string(getpid()) + "-" +
                                     std::to_string(Clock::now().time_since_epoch().count());
            Display* display = as_display(display_);
            XChangeProperty(display, DefaultRootWindow(display),
                            XInternAtom(display, pool_mark, False), XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(mark.data()),
                            static_cast<int>(mark.size()));
            XSync(display, False);
            write_file(record, display_name_ + " " + mark);
        }
        display_lock_.emplace(std::move(lock));
        XSetErrorHandler(ignore_x_error);
        return;
    }
}

bool WindowSession::open_pooled_display(const std::string& record) {
    std::istringstream fields(record);
    std::string name;
    std::string mark;
    if (!(fields >> name >> mark)) return false;
    Display* display = XOpenDisplay(name.c_str());
    if (display == nullptr) return false;  // it has ended
    display_ = display;
    display_name_ = name;
    // The server that started there, once the windows of the session before are gone.
    if (root_mark(display) == mark &&
        wait_until(leftover_timeout, [&] { return find_window(nullptr, nullptr) == 0; })) {
        return true;
    }
    XCloseDisplay(display);
    display_ = nullptr;
    return false;
}

void WindowSession::start_display() {
    // Xvfb picks a free display number itself and writes it to file descriptor 3 once it
    // accepts connections: no guessing, no race with other sessions. It outlives this
    // process, for the sessions after this one, and ends by itself once none has come for a
    // while; the screen saver never blanks it.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    Descriptor ready(ends[0]);
    Descriptor ready_end(ends[1]);
    // Its messages go to an unnamed temporary file, read only when it fails to start.
    std::FILE* log = std::tmpfile();
    if (log == nullptr) throw std::runtime_error("cannot make a temporary file");
    const Descriptor nothing = open_file("/dev/null", O_RDONLY);
    pid_t server = -1;
    try {
        server = spawn({"Xvfb", "-displayfd", "3", "-screen", "0", screen_size, "-nolisten", "tcp",
                        "-terminate", idle_seconds, "-s", "0"},
                       {nothing.get(), fileno(log), fileno(log), ready_end.get()},
                       fs::current_path(), nullptr, Lifetime::own);
    } catch (...) {
        std::fclose(log);
        throw;
    }
    ready_end.reset();

    std::string number;
    pollfd watch = {ready.get(), POLLIN, 0};
    char c = 0;
    while (number.empty() || number.back() != '\n') {
        if (poll(&watch, 1, static_cast<int>(window_timeout.count())) <= 0) break;
        if (read(ready.get(), &c, 1) != 1) break;
        number += c;
    }
    if (!number.empty() && number.back() == '\n') {
        number.pop_back();
        display_name_ = ":" + number;
        display_ = XOpenDisplay(display_name_.c_str());
    }
    if (display_ == nullptr) {
        end_child(server);
        std::rewind(log);
        std::string messages;
        for (int k; (k = std::fgetc(log)) != EOF;) messages += static_cast<char>(k);
        std::fclose(log);
        throw std::runtime_error("the virtual display did not start:\n" + messages);
    }
    std::fclose(log);
}

void WindowSession::start_program(const fs::path& program, const fs::path& folder) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        if (std::strncmp(*variable, "DISPLAY=", 8) != 0) variables.emplace_back(*variable);
    }
    variables.push_back("DISPLAY=" + display_name_);
    std::vector<char*> environment;
    for (auto& variable : variables) environment.push_back(variable.data());
    environment.push_back(nullptr);

    const Descriptor nothing = open_file("/dev/null", O_RDONLY);
    const Descriptor out = open_file(out_file_, O_WRONLY | O_CREAT | O_TRUNC);
    const Descriptor err = open_file(err_file_, O_WRONLY | O_CREAT | O_TRUNC);
    // A path with a folder in it is made absolute, since the program starts in `folder`.
    const std::string path =
        program.has_parent_path() ? fs::absolute(program).string() : program.string();
    program_pid_ = spawn({path}, {nothing.get(), out.get(), err.get()}, folder, environment.data());
}

bool WindowSession::program_ended() {
    if (!exit_status_) exit_status_ = wait_for_child(program_pid_, milliseconds{0});
    return exit_status_.has_value();
}

unsigned long WindowSession::find_window(const std::string* title, std::string* found_title) const {
    // No window manager runs on the virtual display, so top-level windows are the root's
    // children.
    Display* display = as_display(display_);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int k = 0; k < count && found == 0; ++k) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[k], &attributes) == 0) continue;
        if (attributes.map_state != IsViewable || attributes.c_class != InputOutput) continue;
        const std::string name = window_title(display, children[k]);
        if (title != nullptr && name != *title) continue;
        found = children[k];
        if (found_title != nullptr) *found_title = name;
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool WindowSession::wait_for_window(const std::string& title, milliseconds timeout) {
    wait_until(timeout, [&] {
        window_ = find_window(&title, nullptr);
        return window_ != 0 || program_ended();
    });
    return window_ != 0;
}

std::optional<std::string> WindowSession::wait_for_any_window(milliseconds timeout) {
    std::string title;
    wait_until(timeout, [&] {
        window_ = find_window(nullptr, &title);
        return window_ != 0 || program_ended();
    });
    if (window_ == 0) return std::nullopt;
    return title;
}

unsigned long WindowSession::window() const {
    if (window_ == 0) throw std::logic_error("no window found yet: wait for it first");
    return window_;
}

WindowGeometry WindowSession::geometry() const {
    Display* display = as_display(display_);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window(), &attributes) == 0) {
        throw std::runtime_error("the window is gone");
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(display, window(), DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

void WindowSession::press_keysym(unsigned long keysym) {
    Display* display = as_display(display_);
    const KeyCode code = XKeysymToKeycode(display, keysym);
    if (code == 0) throw std::invalid_argument("no key gives this keysym");
    // A keysym on the key's second level ('<' on the comma key, 'A') needs Shift.
    int per_key = 0;
    KeySym* levels = XGetKeyboardMapping(display, code, 1, &per_key);
    const bool shifted = per_key > 1 && levels[0] != keysym && levels[1] == keysym;
    XFree(levels);
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);

    // Without a window manager nobody gives the window the focus; take it for the key.
    XSetInputFocus(display, window(), RevertToPointerRoot, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XSync(display, False);
}

void WindowSession::press_key(const std::string& keysym_name) {
    const KeySym keysym = XStringToKeysym(keysym_name.c_str());
    if (keysym == NoSymbol) throw std::invalid_argument("no keysym named " + keysym_name);
    press_keysym(keysym);
}

void WindowSession::press_char(char character) {
    // Printable ASCII characters are their own keysyms; a few control characters have keys.
    switch (character) {
        case '\r':
        case '\n':
            press_keysym(XK_Return);
            return;
        case '\t':
            press_keysym(XK_Tab);
            return;
        case '\b':
            press_keysym(XK_BackSpace);
            return;
        case '\x1b':
            press_keysym(XK_Escape);
            return;
        default:
            if (character < ' ' || character > '~') {
                throw std::invalid_argument("no key types this character");
            }
            press_keysym(static_cast<unsigned char>(character));
    }
}

void WindowSession::close_window() {
    Display* display = as_display(display_);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window();
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window(), False, NoEventMask, &event);
    XSync(display, False);
}

void WindowSession::destroy_window() {
    Display* display = as_display(display_);
    XDestroyWindow(display, window());
    XSync(display, False);
}

void WindowSession::kill_client() {
    Display* display = as_display(display_);
    XKillClient(display, window());
    XSync(display, False);
}

void WindowSession::resize_window(int width, int height) {
    Display* display = as_display(display_);
    XResizeWindow(display, window(), static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
}

Picture WindowSession::capture() const {
    Display* display = as_display(display_);
    const WindowGeometry window_area = geometry();
    Picture picture;
    picture.width = window_area.width;
    picture.height = window_area.height;
    picture.bytes.assign(static_cast<std::size_t>(picture.width) * 3 * picture.height, 0);

    // The X server gives only what is on the screen. With no window manager to place them,
    // windows that ask for no position sit at (-1, -1), one pixel over the edge.
    const int x0 = std::max(0, -window_area.x);
    const int y0 = std::max(0, -window_area.y);
    const int x1 = std::min(picture.width, DisplayWidth(display, 0) - window_area.x);
    const int y1 = std::min(picture.height, DisplayHeight(display, 0) - window_area.y);
    if (x1 <= x0 || y1 <= y0) return picture;
    XImage* image = XGetImage(display, window(), x0, y0, static_cast<unsigned>(x1 - x0),
                              static_cast<unsigned>(y1 - y0), AllPlanes, ZPixmap);
    if (image == nullptr) throw std::runtime_error("cannot read the window's pixels");
    // A 24-bit screen keeps each pixel in a 32-bit word, a byte for each channel: those bytes
    // are copied straight from the image, many times faster than XGetPixel and the masks for
    // each pixel, which read any other layout.
    const int red_byte = byte_in_word(*image, image->red_mask);
    const int green_byte = byte_in_word(*image, image->green_mask);
    const int blue_byte = byte_in_word(*image, image->blue_mask);
    const bool bytes_of_words = red_byte >= 0 && green_byte >= 0 && blue_byte >= 0;
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* byte = &picture.bytes[(static_cast<std::size_t>(y) * picture.width + x0) * 3];
        if (bytes_of_words) {
            const auto* word = reinterpret_cast<const std::uint8_t*>(
                image->data + static_cast<std::size_t>(y - y0) * image->bytes_per_line);
            for (int x = x0; x < x1; ++x, word += 4) {
                *byte++ = word[red_byte];
                *byte++ = word[green_byte];
                *byte++ = word[blue_byte];
            }
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const unsigned long pixel = XGetPixel(image, x - x0, y - y0);
            *byte++ = channel(pixel, image->red_mask);
            *byte++ = channel(pixel, image->green_mask);
            *byte++ = channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return picture;
}

std::optional<Picture> WindowSession::wait_for_picture(
    const std::function<bool(const Picture&)>& ready, milliseconds timeout) {
    std::optional<Picture> picture;
    const bool held = wait_until(timeout, [&] {
        picture = capture();
        return ready(*picture);
    });
    return held ? picture : std::nullopt;
}

std::string WindowSession::out() const {
    return read_file(out_file_);
}
std::string WindowSession::err() const {
    return read_file(err_file_);
}

bool WindowSession::wait_for_geometry(const WindowGeometry& expected, milliseconds timeout) {
    return wait_until(timeout, [&] { return geometry() == expected; });
}

bool WindowSession::wait_for_output(const std::string& text, milliseconds timeout) {
    return wait_until(timeout, [&] { return out().find(text) != std::string::npos; });
}

std::optional<int> WindowSession::wait_for_exit(milliseconds timeout) {
    wait_until(timeout, [&] { return program_ended(); });
    return exit_status_;
}

int WindowSession::kill_program() {
    if (!program_ended()) exit_status_ = end_child(program_pid_);
    return *exit_status_;
}

}  // namespace lumenfold_test
