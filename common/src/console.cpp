#include "demo/console.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>

#include "demo/ppm.hpp"

namespace demo {
namespace {

std::terminate_handler usual_terminate = nullptr;

// An uncaught std::bad_alloc becomes one line and status 1; any other uncaught exception ends
// the program as it always would.
[[noreturn]] void end_on_exhausted_memory() {
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const PictureMemoryExhausted& exhausted) {
            std::cerr << exhausted.what() << std::endl;
            std::_Exit(1);
        } catch (const std::bad_alloc&) {
            std::cerr << "Not enough memory" << std::endl;
            std::_Exit(1);
        } catch (...) {
        }
    }
    usual_terminate();
    std::abort();
}

}  // namespace

void print_banner() {
    if (!usual_terminate) usual_terminate = std::set_terminate(end_on_exhausted_memory);
    std::cout << "Lumenfold" << std::endl;
    std::cout << "Demo program\n\n" << std::endl;
}

void wait_for_return(const char* prompt) {
    std::cout << prompt << std::endl;
    // A line longer than the buffer fills it and sets failbit without reaching the line end:
    // clear and keep reading until the end of the line (or of the input) is reached.
    char line[256];
    while (std::cin.getline(line, sizeof line).fail() && !std::cin.eof() && !std::cin.bad()) {
        std::cin.clear();
    }
}

int exit_status(int status) {
    // std::endl flushed every line already; the stream and the C library's stdout beneath it
    // remember a write that failed.
    std::cout.flush();
    if (std::cout && std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::cerr << "Cannot write standard output" << std::endl;
    return 1;
}

}  // namespace demo
