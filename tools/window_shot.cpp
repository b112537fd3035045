// window_shot OUT.ppm PROGRAM [KEY ...]: a screenshot of a windowed program for the gallery.
// Starts PROGRAM (in the current folder) on a virtual display of its own, waits for its first
// window, presses the keys (X keysym names such as space, Right, less) with a short pause after
// each, waits a moment, writes the window's pixels to OUT.ppm and ends the program. Its
// standard output and error land beside the picture, in OUT.stdout and OUT.stderr.
#include <chrono>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "demo/ppm.hpp"
#include "window_session.hpp"

namespace {

constexpr std::chrono::milliseconds after_window{500};  // the first frame is drawn
constexpr std::chrono::milliseconds after_key{300};
constexpr std::chrono::milliseconds before_shot{700};

int take_shot(const std::filesystem::path& picture, const std::filesystem::path& program,
              int key_count, char** keys) {
    std::filesystem::path stem = picture;
    stem.replace_extension();
    lumenfold_test::WindowSession session(program, std::filesystem::current_path(), stem);
    if (!session.wait_for_any_window()) {
        std::cerr << "window_shot: " << program.string() << " opened no window" << std::endl;
        return 1;
    }
    std::this_thread::sleep_for(after_window);
    for (int k = 0; k < key_count; ++k) {
        session.press_key(keys[k]);
        std::this_thread::sleep_for(after_key);
    }
    std::this_thread::sleep_for(before_shot);
    const lumenfold_test::Picture shot = session.capture();
    session.kill_program();
    if (!demo::write_ppm(shot.bytes.data(), shot.width, shot.height, picture.c_str())) {
        std::cerr << "Cannot write " << picture.string() << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: window_shot OUT.ppm PROGRAM [KEY ...]" << std::endl;
        return 2;
    }
    try {
        return take_shot(argv[1], argv[2], argc - 3, argv + 3);
    } catch (const std::exception& failure) {
        std::cerr << "window_shot: " << failure.what() << std::endl;
        return 1;
    }
}
