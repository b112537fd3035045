// A windowed program under test. The session takes a virtual display of its own (an Xvfb that
// no other session uses while this one lasts, so tests running side by side never share a
// screen; a running one from earlier sessions where there is one), starts the program on it with
// standard input empty and standard output and error captured to files, then lets the test find
// the window by its title, press keys through the X server (XTest), read the window's pixels back
// and end the program by its quit key, by closing or destroying its window or by its process id.
// The destructor ends the program if it still runs and hands the display on. Both the window
// tests and tools/window_shot use it.
//
//     WindowSession session(program_path("orienttest"), make_scratch_folder("orienttest_keys"));
//     ASSERT_TRUE(session.wait_for_window("Line segment detection"));
//     session.press_key("space");
//     ASSERT_TRUE(session.wait_for_output("Segment ["));
//     const Picture picture = session.capture();
//     EXPECT_EQ(session.kill_program(), 128 + SIGTERM);
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "child_process.hpp"

namespace lumenfold_test {

// Long enough for a window to open under the sanitizers on a busy machine.
inline constexpr std::chrono::milliseconds window_timeout{20000};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

// Window pixels in the PPM layout: rows top first, three bytes (red, green, blue) per pixel.
// GL counts rows from the bottom: GL pixel row v is picture row height - 1 - v.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    // The pixel in column x, row y (0, 0 at the top left); x and y must lie inside.
    Rgb at(int x, int y) const;
};

// The inside of a window: its top-left corner on the screen and its size, in pixels.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

class WindowSession {
  public:
    // Starts the display, then `program` with `folder` as its working directory. Its standard
    // output and error go to `streams_stem` + ".stdout" / ".stderr"; by default the stem is the
    // folder's own path, so the files sit beside the folder, never among the program's files.
    // Throws std::runtime_error when the display or the program cannot be started.
    WindowSession(const std::filesystem::path& program, const std::filesystem::path& folder,
                  const std::filesystem::path& streams_stem = {});
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Waits until a top-level window with exactly this title is on the screen and makes it the
    // session's window. False when the time is up or the program ended first.
    bool wait_for_window(const std::string& title,
                         std::chrono::milliseconds timeout = window_timeout);
    // The same for the first top-level window of any title; returns its title.
    std::optional<std::string> wait_for_any_window(
        std::chrono::milliseconds timeout = window_timeout);

    // The session's window (the calls below need one found by a wait above).
    WindowGeometry geometry() const;
    // Waits until the window has this geometry: a program's own change of its window reaches
    // the server some time after the program has drawn.
    bool wait_for_geometry(const WindowGeometry& expected,
                           std::chrono::milliseconds timeout = window_timeout);

    // Presses and releases one key on the session's window, by X keysym name ("space", "Right",
    // "q", "less", "plus") or by character ('a', '<', '+', ' '); Shift is held down around
    // the keys that need it. Throws std::invalid_argument for a key the keyboard does not have.
    void press_key(const std::string& keysym_name);
    void press_char(char character);

    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void close_window();
    // Destroys the window from this session's own X connection, as any other client may.
    void destroy_window();
    // Closes the program's connection to the X server, as xkill does (XKillClient).
    void kill_client();
    // Asks the X server for a new size of the window, as a user dragging its border would.
    void resize_window(int width, int height);

    // The window's pixels now. Parts off the screen read as black: a window that asks for no
    // position sits at (-1, -1), since no window manager runs to place it.
    Picture capture() const;
    // Captures again and again until `ready` holds for the picture; nothing if it never did.
    std::optional<Picture> wait_for_picture(const std::function<bool(const Picture&)>& ready,
                                            std::chrono::milliseconds timeout = window_timeout);

    // What the program has written so far.
    std::string out() const;
    std::string err() const;
    // Waits until the standard output so far contains `text`.
    bool wait_for_output(const std::string& text,
                         std::chrono::milliseconds timeout = window_timeout);

    // Waits for the program to end by itself: its exit status (128 + signal number when a
    // signal ended it), or nothing when the time is up.
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = window_timeout);
    // Ends the program by its process id (SIGTERM, then SIGKILL if it lingers) and returns its
    // exit status; only the status when it had already ended.
    int kill_program();

    pid_t pid() const { return program_pid_; }
    // The display the program runs on, such as ":3".
    const std::string& display_name() const { return display_name_; }

  private:
    // Takes a display of the pool for this session, starting one when none is free.
    void take_display();
    // Opens the pool's display that `record` names, if it still runs and has no window left.
    bool open_pooled_display(const std::string& record);
    void start_display();
    void start_program(const std::filesystem::path& program, const std::filesystem::path& folder);
    bool program_ended();
    unsigned long find_window(const std::string* title, std::string* found_title) const;
    unsigned long window() const;
    void press_keysym(unsigned long keysym);

    std::optional<Descriptor> display_lock_;  // held while the session uses the display
    pid_t program_pid_ = -1;
    std::optional<int> exit_status_;
    std::string display_name_;
    void* display_ = nullptr;  // the session's own X connection (Display*)
    unsigned long window_ = 0;
    std::filesystem::path out_file_;
    std::filesystem::path err_file_;
};

}  // namespace lumenfold_test
