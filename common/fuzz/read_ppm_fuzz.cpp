// libFuzzer target: any bytes as a picture file must give either a refusal or a picture whose
// array holds exactly width × 3 × height bytes, without reading or writing outside it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "demo/ppm.hpp"

namespace {
std::string picture_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In the system's temporary folder (TMPDIR when set), which the fuzz runner gives each
    // fuzzer of its own and removes.
    picture_path = std::filesystem::temp_directory_path() /
                   ("read_ppm_fuzz." + std::to_string(getpid()) + ".ppm");
    std::cerr.rdbuf(nullptr);  // the reader's refusals would flood the fuzzer's own report
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::ofstream(picture_path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    int width = -1;
    int height = -1;
    const auto pixels = demo::read_ppm(picture_path.c_str(), width, height);
    if (pixels) {
        if (width < 0 || height < 0) std::abort();
        volatile std::uint8_t sum = 0;
        const std::int64_t count = std::int64_t{width} * 3 * height;
        if (count > 0) sum = sum + pixels[0] + pixels[count - 1];
    } else if (width != -1 || height != -1) {
        std::abort();
    }
    return 0;
}
