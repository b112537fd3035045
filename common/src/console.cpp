#include "demo/console.hpp"

#include <cstdio>
#include <iostream>

namespace demo {

void print_banner() {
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
