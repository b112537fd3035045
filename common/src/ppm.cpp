#include "demo/ppm.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

namespace demo {
namespace {

namespace fs = std::filesystem;

enum class Magic { required, warning_only };

void report_not_p6() {
    std::cerr << "Not P6 PPM file" << std::endl;
}

// One line naming the file and what is wrong with it (or what the reader made of it).
void report(const char* file_name, const std::string& what) {
    std::cerr << file_name << ": " << what << std::endl;
}

// Why a file whose first two bytes were read as first and second is not a P6 picture.
std::string magic_fault(std::streamsize bytes_read, char first, char second) {
    if (bytes_read == 0) return "is empty";
    if (first == 'P' && second >= '1' && second <= '7') {
        return std::string("starts with P") + second + ", not P6 (convert it to binary PPM)";
    }
    return "does not start with P6";
}

// Reads a P6 file. A file that cannot be opened, a header that cannot be read, a negative size
// or a size whose byte count does not fit in a signed 32-bit integer is refused like a wrong
// magic: "Not P6 PPM file", then a line with the file's name and the reason.
std::unique_ptr<std::uint8_t[]> read_pixels(const char* file_name, int& width, int& height,
                                            Magic magic) {
    std::error_code no_status;  // a file that is not there is reported when it fails to open
    if (fs::is_directory(file_name, no_status)) {
        report_not_p6();
        report(file_name, "is a directory");
        return nullptr;
    }
    errno = 0;
    std::ifstream file(file_name, std::ios::binary);
    if (!file) {
        const int open_error = errno;
        report_not_p6();
        report(file_name, open_error != 0 ? std::strerror(open_error) : "cannot be opened");
        return nullptr;
    }

    char magic_bytes[2] = {0, 0};
    file.read(magic_bytes, 2);
    const bool is_p6 = magic_bytes[0] == 'P' && magic_bytes[1] == '6';
    if (!is_p6) {
        report_not_p6();
        report(file_name, magic_fault(file.gcount(), magic_bytes[0], magic_bytes[1]));
        // The record form reads on as if the magic were right, unless there is nothing more.
        if (magic == Magic::required || !file) return nullptr;
    }

    int file_width = 0;
    int file_height = 0;
    int max_value = 0;
    file >> file_width >> file_height >> max_value;
    // Height tested against the largest that fits: the product itself can overflow 64 bits.
    constexpr std::int64_t largest_count = std::numeric_limits<std::int32_t>::max();
    std::string header_fault;
    if (!file) {
        header_fault = "header is not three numbers";
    } else if (file_width < 0 || file_height < 0) {
        header_fault = "negative size";
    } else if (file_width > 0 && file_height > largest_count / (std::int64_t{file_width} * 3)) {
        header_fault =
            std::to_string(file_width) + " x " + std::to_string(file_height) + " is too large";
    }
    if (!header_fault.empty()) {
        if (is_p6) report_not_p6();
        report(file_name, header_fault);
        return nullptr;
    }
    if (max_value != 255) {
        report(file_name,
               "maximum " + std::to_string(max_value) + "; samples are read as one byte each");
    }
    const int header_end = file.get();  // the single white-space byte that ends the header
    // A header written with CR LF line ends is read as ending at the CR: the LF becomes the
    // first pixel byte and every pixel is read one byte late.
    if (header_end == '\r' && file.peek() == '\n') {
        report(file_name, "header lines end with CR LF; the pixels are read one byte late");
    }

    // The read fills the array and only what the file does not fill is zeroed, so a large
    // picture's bytes are written once, not twice.
    const std::size_t byte_count = picture_bytes(file_width, file_height);
    auto pixels = std::make_unique_for_overwrite<std::uint8_t[]>(byte_count);
    file.read(reinterpret_cast<char*>(pixels.get()), static_cast<std::streamsize>(byte_count));
    const auto bytes_read = static_cast<std::size_t>(file.gcount());
    if (bytes_read < byte_count) {
        std::fill(pixels.get() + bytes_read, pixels.get() + byte_count, std::uint8_t{0});
        report(file_name, std::to_string(bytes_read) + " of " + std::to_string(byte_count) +
                              " pixel bytes; the rest is black");
    }
    width = file_width;
    height = file_height;
    return pixels;
}

// Writes all count bytes, however many calls the system takes for them.
bool write_all(int fd, const void* data, std::size_t count) {
    const char* next = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t written = ::write(fd, next, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool write_picture(int fd, const std::uint8_t* pixels, int width, int height) {
    const std::string header =
        "P6\n" + std::to_string(width) + ' ' + std::to_string(height) + "\n255\n";
    return write_all(fd, header.data(), header.size()) &&
           write_all(fd, pixels, picture_bytes(width, height));
}

// The file an output name stands for: the name itself, or where its symbolic links lead, so
// that a link to a picture still points at the new picture afterwards.
fs::path final_target(const char* file_name) {
    fs::path target = file_name;
    std::error_code error;
    for (int hop = 0; hop < 40 && fs::is_symlink(target, error); ++hop) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// The permissions a newly created file gets: read and write for all, less the umask. The
// umask can only be read by setting it, so it is set back at once.
mode_t new_file_mode() {
    const mode_t umask = ::umask(0);
    ::umask(umask);
    return 0666 & ~umask;
}

}  // namespace

std::unique_ptr<std::uint8_t[]> read_ppm(const char* file_name, int& width, int& height) {
    return read_pixels(file_name, width, height, Magic::required);
}

bool write_ppm(const std::uint8_t* pixels, int width, int height, const char* file_name) {
    const fs::path target = final_target(file_name);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;

    // A device or a pipe in the picture's place holds no old picture to keep: write into it.
    // A folder there fails to open.
    if (exists && !S_ISREG(existing.st_mode)) {
        const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC);
        if (fd < 0) return false;
        const bool written = write_picture(fd, pixels, width, height);
        return ::close(fd) == 0 && written;
    }
    // A picture we may not overwrite stays as it is.
    if (exists && ::access(target.c_str(), W_OK) != 0) return false;

    // The picture is written whole into a new file beside the old one, which it replaces in one
    // step only when every byte is in and the file is closed: a failed write (a full disk)
    // removes the new file and leaves the old picture as it was.
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    const mode_t mode = exists ? existing.st_mode & 0777 : new_file_mode();
    bool written = ::fchmod(fd, mode) == 0 && write_picture(fd, pixels, width, height);
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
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
