#include "demo/ppm.hpp"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

namespace demo {
namespace {

namespace fs = std::filesystem;

enum class Magic { required, warning_only };

// The reading stream's buffer: a megabyte, so that a picture's pixel block is read in large
// pieces (Emscripten's libc++ reads a large block through the buffer, a system call for each
// buffer's worth, and its own buffer holds a few kilobytes).
constexpr std::streamsize stream_buffer_bytes = 1 << 20;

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
PixelBuffer read_pixels(const char* file_name, int& width, int& height, Magic magic) {
    std::error_code no_status;  // a file that is not there is reported when it fails to open
    if (fs::is_directory(file_name, no_status)) {
        report_not_p6();
        report(file_name, "is a directory");
        return nullptr;
    }
    const auto stream_buffer = std::make_unique_for_overwrite<char[]>(stream_buffer_bytes);
    std::ifstream file;
    file.rdbuf()->pubsetbuf(stream_buffer.get(), stream_buffer_bytes);
    errno = 0;
    file.open(file_name, std::ios::binary);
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
    if (file_width == 0 || file_height == 0) {
        report(file_name, std::to_string(file_width) + " x " + std::to_string(file_height) +
                              " is a picture with no pixels");
    }

    // A regular file's size tells how many pixel bytes are there before anything is allocated:
    // only those are read, and the rest of the zeroed array is never touched, so a short file
    // that declares a huge picture costs only what it holds.
    const std::size_t byte_count = picture_bytes(file_width, file_height);
    std::size_t bytes_there = byte_count;
    struct stat file_status {};
    const std::streamoff pixels_start = file.tellg();
    if (::stat(file_name, &file_status) == 0 && S_ISREG(file_status.st_mode) && pixels_start >= 0) {
        const auto after_header = std::max<std::int64_t>(file_status.st_size - pixels_start, 0);
        bytes_there = std::min(byte_count, static_cast<std::size_t>(after_header));
    }
    PixelBuffer pixels;
    try {
        pixels = blank_picture(file_width, file_height);
    } catch (const PictureMemoryExhausted& exhausted) {
        std::cerr << exhausted.what() << std::endl;
        return nullptr;
    }
    file.read(reinterpret_cast<char*>(pixels.get()), static_cast<std::streamsize>(bytes_there));
    const auto bytes_read = static_cast<std::size_t>(file.gcount());
    if (bytes_read < byte_count) {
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

// The temporary that write_ppm is filling, kept where a signal handler may read it: SIGINT,
// SIGTERM or SIGHUP during the write removes it, then ends the program as the signal would
// have. While the path is set or cleared the three signals wait, so the handler never sees it
// half-written.
char temporary_being_written[PATH_MAX + 8] = "";
constexpr int cleanup_signals[] = {SIGINT, SIGTERM, SIGHUP};

void remove_temporary_and_end(int signal_number) {
    if (temporary_being_written[0] != '\0') ::unlink(temporary_being_written);
    // SA_RESETHAND has restored the default action: the signal raised again ends the program
    // as soon as this handler returns.
    ::raise(signal_number);
}

// Creates the temporary file beside target, with its removal on the three signals armed for
// as long as the record lives. fd() is negative when the file could not be created.
class SignalSafeTemporary {
  public:
    explicit SignalSafeTemporary(const fs::path& target) {
        const std::string pattern = target.string() + ".XXXXXX";
        if (pattern.size() >= sizeof temporary_being_written) return;
        const SignalsHeld held;
        std::memcpy(temporary_being_written, pattern.c_str(), pattern.size() + 1);
        fd_ = ::mkstemp(temporary_being_written);
        if (fd_ < 0) {
            temporary_being_written[0] = '\0';
            return;
        }
        path_ = temporary_being_written;
        struct sigaction removal {};
        removal.sa_handler = remove_temporary_and_end;
        removal.sa_flags = SA_RESETHAND;
        sigemptyset(&removal.sa_mask);
        for (std::size_t k = 0; k < std::size(cleanup_signals); ++k) {
            ::sigaction(cleanup_signals[k], nullptr, &previous_[k]);
            // A signal the program ignores (started under nohup) stays ignored.
            if (previous_[k].sa_handler == SIG_DFL) {
                ::sigaction(cleanup_signals[k], &removal, nullptr);
            }
        }
    }
    ~SignalSafeTemporary() {
        if (!path_.empty()) finish(false, {});
    }
    SignalSafeTemporary(const SignalSafeTemporary&) = delete;
    SignalSafeTemporary& operator=(const SignalSafeTemporary&) = delete;

    // Renames the complete file to target (keep) or removes it, and disarms the removal.
    bool finish(bool keep, const fs::path& target) {
        if (path_.empty()) return false;
        const SignalsHeld held;
        const bool kept = keep && std::rename(path_.c_str(), target.c_str()) == 0;
        if (!kept) std::remove(path_.c_str());
        temporary_being_written[0] = '\0';
        path_.clear();
        for (std::size_t k = 0; k < std::size(cleanup_signals); ++k) {
            if (previous_[k].sa_handler == SIG_DFL) {
                ::sigaction(cleanup_signals[k], &previous_[k], nullptr);
            }
        }
        return kept;
    }

    int fd() const { return fd_; }

  private:
    // The three signals wait while this lives and arrive when it ends.
    class SignalsHeld {
      public:
        SignalsHeld() {
            sigset_t held;
            sigemptyset(&held);
            for (const int s : cleanup_signals) sigaddset(&held, s);
            ::sigprocmask(SIG_BLOCK, &held, &before_);
        }
        ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
        SignalsHeld(const SignalsHeld&) = delete;
        SignalsHeld& operator=(const SignalsHeld&) = delete;

      private:
        sigset_t before_;
    };

    int fd_ = -1;
    std::string path_;
    struct sigaction previous_[std::size(cleanup_signals)] = {};
};

}  // namespace

PictureMemoryExhausted::PictureMemoryExhausted(int width, int height)
    : message("Not enough memory for a " + std::to_string(width) + " x " + std::to_string(height) +
              " picture") {}

PixelBuffer blank_picture(int width, int height) {
    // calloc hands a large block out as fresh zero pages from the system, so the zeros are
    // free until written; one byte at least, so that an empty picture is not a null buffer.
    const std::size_t byte_count = std::max<std::size_t>(picture_bytes(width, height), 1);
    PixelBuffer pixels(static_cast<std::uint8_t*>(std::calloc(byte_count, 1)));
    if (!pixels) throw PictureMemoryExhausted(width, height);
    return pixels;
}

PixelBuffer read_ppm(const char* file_name, int& width, int& height) {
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
    SignalSafeTemporary temporary(target);
    const int fd = temporary.fd();
    if (fd < 0) return false;
    const mode_t mode = exists ? existing.st_mode & 0777 : new_file_mode();
    bool written = ::fchmod(fd, mode) == 0 && write_picture(fd, pixels, width, height);
    written = ::close(fd) == 0 && written;
    return temporary.finish(written, target);
}

RgbImage::RgbImage(int width, int height)
    : width(width), height(height), pixels(blank_picture(width, height)) {}

RgbImage::RgbImage(const char* file_name)
    : pixels(read_pixels(file_name, width, height, Magic::warning_only)) {}

bool RgbImage::save(const char* file_name) const {
    return write_ppm(pixels.get(), width, height, file_name);
}

}  // namespace demo
