// window_shot [--frames N] OUT.ppm PROGRAM [KEY ...]: a screenshot of a windowed program for the
// gallery. Starts PROGRAM (in the current folder) on a virtual display of its own, waits for its
// first window to be drawn, presses the keys (X keysym names such as space, Right, less), writes
// the window's pixels to OUT.ppm and ends the program. Its standard output and error land beside
// the picture, in OUT.stdout and OUT.stderr.
//
// No fixed pauses: the window counts as drawn once three captures 50 ms apart are equal (and
// not of one colour, as a window is before its first frame), and a key as handled once the
// picture has changed and the next capture, 50 ms later, is the same. The keys go one at a time,
// each after the one before is handled, so that every key gets its own redraw (and its own
// narration) as when a person types them. An animation never holds still; after a second of
// trying it is taken as it is.
//
// --frames N also writes a strip of N pictures, OUT-1.ppm ... OUT-N.ppm: the first as drawn
// before any key, the last the same as OUT.ppm, and the keys spread evenly between them (frame
// i follows the first (i - 1) * KEYS / (N - 1) keys). A frame that follows no new key is taken
// a quarter of a second after the one before, which shows an animation moving.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "demo/ppm.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::Picture;
using lumenfold_test::WindowSession;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds capture_interval{50};
constexpr int drawn_captures = 3;           // the first frame: this many equal captures in a row
constexpr int key_captures = 2;             // after a key
constexpr milliseconds first_frame{20000};  // a window under the sanitizers may be slow to draw
constexpr milliseconds change_limit{1000};  // a key may change nothing that shows
constexpr milliseconds settle_limit{1000};  // an animation never settles
constexpr milliseconds frame_interval{250};

bool one_colour(const Picture& picture) {
    for (std::size_t k = 3; k < picture.bytes.size(); ++k) {
        if (picture.bytes[k] != picture.bytes[k % 3]) return false;
    }
    return true;
}

// Captures every 50 ms until `equal_captures` captures in a row are equal and `acceptable`
// holds for them, or the time is up; the last capture either way.
template <typename Acceptable>
Picture settle(const WindowSession& session, int equal_captures, milliseconds limit,
               const Acceptable& acceptable) {
    const auto deadline = Clock::now() + limit;
    Picture last = session.capture();
    int same = 1;
    while (!(same >= equal_captures && acceptable(last)) && Clock::now() < deadline) {
        std::this_thread::sleep_for(capture_interval);
        Picture next = session.capture();
        same = next.bytes == last.bytes ? same + 1 : 1;
        last = std::move(next);
    }
    return last;
}

// Presses one key and waits until it is handled: a change from `before`, then a settled picture.
Picture after_key(WindowSession& session, const std::string& key, const Picture& before) {
    session.press_key(key);
    const auto deadline = Clock::now() + change_limit;
    while (session.capture().bytes == before.bytes && Clock::now() < deadline) {
        std::this_thread::sleep_for(capture_interval);
    }
    return settle(session, key_captures, settle_limit, [](const Picture&) { return true; });
}

bool write_picture(const Picture& shot, const std::filesystem::path& path) {
    if (demo::write_ppm(shot.bytes.data(), shot.width, shot.height, path.c_str())) return true;
    std::cerr << "Cannot write " << path.string() << std::endl;
    return false;
}

// OUT.ppm's frame i as OUT-i.ppm.
std::filesystem::path frame_path(const std::filesystem::path& picture, int frame) {
    std::filesystem::path path = picture;
    path.replace_filename(picture.stem().string() + "-" + std::to_string(frame) +
                          picture.extension().string());
    return path;
}

int take_shot(const std::filesystem::path& picture, const std::filesystem::path& program,
              const std::vector<std::string>& keys, int frames) {
    std::filesystem::path stem = picture;
    stem.replace_extension();
    WindowSession session(program, std::filesystem::current_path(), stem);
    if (!session.wait_for_any_window()) {
        std::cerr << "window_shot: " << program.string() << " opened no window" << std::endl;
        return 1;
    }
    if (!session.wait_for_picture([](const Picture& p) { return !one_colour(p); }, first_frame)) {
        std::cerr << "window_shot: " << program.string() << " drew nothing" << std::endl;
        return 1;
    }
    Picture shot = settle(session, drawn_captures, settle_limit,
                          [](const Picture& p) { return !one_colour(p); });
    std::vector<Picture> strip = {shot};
    std::size_t pressed = 0;
    // With no strip, every key comes before the one picture: a strip of one after the first.
    const int steps = std::max(frames - 1, 1);
    for (int step = 1; step <= steps; ++step) {
        const std::size_t keys_due = keys.size() * static_cast<std::size_t>(step) / steps;
        if (pressed == keys_due) {
            if (frames > 1) std::this_thread::sleep_for(frame_interval);
            shot = session.capture();
        } else {
            for (; pressed < keys_due; ++pressed) shot = after_key(session, keys[pressed], shot);
        }
        strip.push_back(shot);
    }
    session.kill_program();

    if (!write_picture(shot, picture)) return 1;
    if (frames > 1) {
        for (int frame = 1; frame <= frames; ++frame) {
            if (!write_picture(strip[frame - 1], frame_path(picture, frame))) return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    int frames = 1;
    if (arguments.size() >= 2 && arguments[0] == "--frames") {
        char* end = nullptr;
        const long count = std::strtol(arguments[1].c_str(), &end, 10);
        frames = *end == '\0' && count >= 1 && count <= 100 ? static_cast<int>(count) : 0;
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    if (arguments.size() < 2 || frames == 0) {
        std::cerr << "usage: window_shot [--frames N] OUT.ppm PROGRAM [KEY ...]  (N from 1 to 100)"
                  << std::endl;
        return 2;
    }
    try {
        return take_shot(arguments[0], arguments[1], {arguments.begin() + 2, arguments.end()},
                         frames);
    } catch (const std::exception& failure) {
        std::cerr << "window_shot: " << failure.what() << std::endl;
        return 1;
    }
}
