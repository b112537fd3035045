// io_floor [IN ...] --writes OUT WIDTH HEIGHT [OUT WIDTH HEIGHT ...]: the least a console image
// program does at a given size. Reads every IN with read_ppm, then writes each OUT, a WIDTH ×
// HEIGHT picture, with write_ppm; nothing in between. bench runs it beside each program, as a
// whole process like the program's, so the two times compare the same spans. Exit status 1
// when a picture cannot be read or written, 2 for a wrong command line.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "demo/ppm.hpp"

int main(int argc, char** argv) {
    // The inputs stay in memory until every output is written, as a program's do: freed early,
    // their warm pages would serve the outputs, which no program's outputs get.
    std::vector<demo::PixelBuffer> inputs;
    int k = 1;
    for (; k < argc && std::string(argv[k]) != "--writes"; ++k) {
        int width = 0;
        int height = 0;
        inputs.push_back(demo::read_ppm(argv[k], width, height));
        if (!inputs.back()) return 1;
    }
    if (k == argc || (argc - k - 1) % 3 != 0) {
        std::cerr << "usage: io_floor [IN ...] --writes OUT WIDTH HEIGHT [OUT WIDTH HEIGHT ...]"
                  << std::endl;
        return 2;
    }
    for (++k; k < argc; k += 3) {
        const int width = std::atoi(argv[k + 1]);
        const int height = std::atoi(argv[k + 2]);
        if (width < 1 || height < 1) return 2;
        // Zeroed, so every page of the picture is touched as a program's output is.
        const auto pixels = std::make_unique<std::uint8_t[]>(demo::picture_bytes(width, height));
        if (!demo::write_ppm(pixels.get(), width, height, argv[k])) return 1;
    }
    return 0;
}
