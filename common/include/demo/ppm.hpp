// Binary PPM (P6) pictures: packed 8-bit RGB, rows top first, bytes red, green, blue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace demo {

// The number of bytes of a width × height picture, three a pixel, computed in 64 bits.
constexpr std::size_t picture_bytes(int width, int height) {
    return static_cast<std::size_t>(std::int64_t{width} * 3 * height);
}

// Releases pixels that blank_picture allocated.
struct PixelRelease {
    void operator()(std::uint8_t* pixels) const { std::free(pixels); }
};

// The pixel bytes of a picture, owned: what read_ppm and blank_picture hand out (may be null).
using PixelBuffer = std::unique_ptr<std::uint8_t[], PixelRelease>;

// What blank_picture throws when the system has no memory for the picture; what() says
// "Not enough memory for a <width> x <height> picture".
class PictureMemoryExhausted : public std::bad_alloc {
  public:
    PictureMemoryExhausted(int width, int height);
    const char* what() const noexcept override { return message.c_str(); }

  private:
    std::string message;
};

// The width × 3 × height bytes of a new picture, all zero. The zeros cost nothing until they
// are written: a large block comes from the system as untouched zero pages, so a picture that
// is only partly filled takes memory only for what is filled. Throws PictureMemoryExhausted.
PixelBuffer blank_picture(int width, int height);

// A picture someone else owns, seen as rows of pixels: at(x, y) is the red byte of the pixel in
// column x and row y, followed by its green and blue bytes. The index is computed in 64 bits, so
// no product of a large picture overflows.
struct PictureView {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    std::uint8_t* at(int x, int y) const { return pixels + (std::int64_t{y} * width + x) * 3; }
    std::uint8_t* row(int y) const { return at(0, y); }
};

// The same view for reading only.
struct ConstPictureView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    ConstPictureView() = default;
    ConstPictureView(const std::uint8_t* pixels, int width, int height)
        : pixels(pixels), width(width), height(height) {}
    ConstPictureView(PictureView view)  // NOLINT: every writable view is also a readable one
        : pixels(view.pixels), width(view.width), height(view.height) {}

    const std::uint8_t* at(int x, int y) const {
        return pixels + (std::int64_t{y} * width + x) * 3;
    }
    const std::uint8_t* row(int y) const { return at(0, y); }
};

// A pixel position: column x (0 at the left) and row y (0 at the top).
struct PixelPos {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPos&) const = default;
};

// Reads a P6 file. Returns its width × 3 × height pixel bytes and sets width and height, or
// prints "Not P6 PPM file" and a line "<file_name>: <reason>" on standard error and returns
// null, leaving width and height as they were. Three things are read but said on standard
// error: a file shorter than its header promises keeps the bytes that are there and the rest of
// the array is zero ("<file_name>: 4 of 6 pixel bytes; the rest is black"), a maximum other
// than 255 still gives one byte a sample ("<file_name>: maximum 65535; samples are read as
// one byte each"), and a picture with no pixels ("<file_name>: 0 x 5 is a picture with no
// pixels"). When memory for the pixels runs out, it says "Not enough memory for a <width> x
// <height> picture" and returns null.
PixelBuffer read_ppm(const char* file_name, int& width, int& height);

// Writes a P6 file. Returns whether the whole file was written. The picture goes into a new
// file beside the old one (same name plus six random characters) that replaces it only when
// complete, so a failed write leaves the old picture as it was; SIGINT, SIGTERM or SIGHUP during
// the write removes the new file before the signal ends the program. A symbolic link keeps its
// place and its target is replaced; a device or a pipe in the picture's place is written into.
bool write_ppm(const std::uint8_t* pixels, int width, int height, const char* file_name);

// A picture held as one record, for programs that pass pictures around whole.
class RgbImage {
  public:
    // A width × height picture, all bytes zero, for the program to fill (see blank_picture).
    RgbImage(int width, int height);
    // Loads file_name. A wrong magic is only a warning here (the two lines are printed and the
    // file is read as if it were P6); a file that cannot be opened or a header whose numbers
    // cannot be read leaves the record empty: loaded() is false and the sizes stay 0.
    explicit RgbImage(const char* file_name);

    bool loaded() const { return pixels != nullptr; }
    bool save(const char* file_name) const;

    PictureView view() { return {pixels.get(), width, height}; }
    ConstPictureView view() const { return {pixels.get(), width, height}; }

    int width = 0;
    int height = 0;
    PixelBuffer pixels;
};

}  // namespace demo
