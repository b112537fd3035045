// libFuzzer target of the image transformations: the bytes are read as a picture file, as the
// programs read theirs, and every console image program's transformation runs on the picture
// (each program gives its own in image_fuzz.cpp; see image_fuzz.hpp). None may read or write
// outside its arrays, whatever the picture's size and content. Pictures are kept to at most
// 16 × 16 pixels, so that each run is quick.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "demo/ppm.hpp"
#include "image_fuzz.hpp"

namespace {

constexpr int largest_side = 16;
std::string picture_path;
std::set<std::pair<int, int>> sizes_resampled;

// Whether the header promises a picture small enough to transform, read as the reader reads
// it; a header the reader refuses passes, since the reader then allocates nothing.
bool small_enough(const std::uint8_t* data, std::size_t size) {
    std::istringstream header(std::string(reinterpret_cast<const char*>(data), size));
    char magic[2] = {0, 0};
    int width = 0;
    int height = 0;
    header.read(magic, 2);
    header >> width >> height;
    return !header || (width <= largest_side && height <= largest_side);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // In the system's temporary folder (TMPDIR when set), which the fuzz runner gives each
    // fuzzer of its own and removes.
    picture_path = std::filesystem::temp_directory_path() /
                   ("image_modules_fuzz." + std::to_string(getpid()) + ".ppm");
    std::cerr.rdbuf(nullptr);  // the reader's refusals would flood the fuzzer's own report
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!small_enough(data, size)) return 0;
    std::ofstream(picture_path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    int width = 0;
    int height = 0;
    const auto pixels = demo::read_ppm(picture_path.c_str(), width, height);
    if (!pixels) return 0;
    // A size already resampled would read the same places again: each is tried once.
    const bool new_size = sizes_resampled.insert({width, height}).second;
    for (const auto& [name, transform] : lumenfold_fuzz::image_transforms) {
        if (new_size || transform->course == lumenfold_fuzz::Course::by_pixels) {
            transform->run(pixels.get(), width, height);
        }
    }
    return 0;
}
