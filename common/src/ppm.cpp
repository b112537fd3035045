#include "demo/ppm.hpp"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>

namespace demo {
namespace {

enum class Magic { required, warning_only };

void report_not_p6() {
    std::cerr << "Not P6 PPM file" << std::endl;
}

// Reads a P6 file into a zeroed array. A header that cannot be read, a negative size or a size
// whose byte count does not fit in a signed 32-bit integer is refused like a wrong magic.
std::unique_ptr<std::uint8_t[]> read_pixels(const char* file_name, int& width, int& height,
                                            Magic magic) {
    std::ifstream file(file_name, std::ios::binary);
    char first = 0;
    char second = 0;
    file.get(first);
    file.get(second);
    const bool is_p6 = first == 'P' && second == '6';
    if (!is_p6) {
        report_not_p6();
        if (magic == Magic::required) return nullptr;
        file.clear();
    }

    int file_width = 0;
    int file_height = 0;
    int max_value = 0;
    file >> file_width >> file_height >> max_value;
    // Height tested against the largest that fits: the product itself can overflow 64 bits.
    constexpr std::int64_t largest_count = std::numeric_limits<std::int32_t>::max();
    if (!file || file_width < 0 || file_height < 0 ||
        (file_width > 0 && file_height > largest_count / (std::int64_t{file_width} * 3))) {
        if (is_p6) report_not_p6();
        return nullptr;
    }
    const std::int64_t byte_count = std::int64_t{file_width} * 3 * file_height;
    file.get();  // the single white-space byte that ends the header

    auto pixels = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(byte_count));
    file.read(reinterpret_cast<char*>(pixels.get()), static_cast<std::streamsize>(byte_count));
    width = file_width;
    height = file_height;
    return pixels;
}

}  // namespace

std::unique_ptr<std::uint8_t[]> read_ppm(const char* file_name, int& width, int& height) {
    return read_pixels(file_name, width, height, Magic::required);
}

bool write_ppm(const std::uint8_t* pixels, int width, int height, const char* file_name) {
    std::ofstream file(file_name, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << "P6" << std::endl << width << ' ' << height << std::endl << 255 << std::endl;
    const std::int64_t byte_count = std::int64_t{width} * 3 * height;
    file.write(reinterpret_cast<const char*>(pixels), static_cast<std::streamsize>(byte_count));
    file.close();
    return !file.fail();
}

RgbImage::RgbImage(int width, int height)
    : width(width),
      height(height),
      pixels(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(width) * 3 * height)) {}

RgbImage::RgbImage(const char* file_name)
    : pixels(read_pixels(file_name, width, height, Magic::warning_only)) {}

bool RgbImage::save(const char* file_name) const {
    return write_ppm(pixels.get(), width, height, file_name);
}

}  // namespace demo
