// Binary PPM (P6) pictures: packed 8-bit RGB, rows top first, bytes red, green, blue.
#pragma once

#include <cstdint>
#include <memory>

namespace demo {

// A pixel position: column x (0 at the left) and row y (0 at the top).
struct PixelPos {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPos&) const = default;
};

// Reads a P6 file. Returns its width × 3 × height pixel bytes and sets width and height, or
// prints "Not P6 PPM file" on standard error and returns null, leaving width and height as
// they were. A file shorter than its header promises keeps the bytes that are there; the rest
// of the array is zero.
std::unique_ptr<std::uint8_t[]> read_ppm(const char* file_name, int& width, int& height);

// Writes a P6 file (created or truncated). Returns whether the whole file was written.
bool write_ppm(const std::uint8_t* pixels, int width, int height, const char* file_name);

// A picture held as one record, for programs that pass pictures around whole.
class RgbImage {
  public:
    // A width × height picture, all bytes zero, for the program to fill.
    RgbImage(int width, int height);
    // Loads file_name. A wrong magic is only a warning here (the message is printed and the
    // file is read as if it were P6); a header whose numbers cannot be read leaves the record
    // empty: loaded() is false and the sizes stay 0.
    explicit RgbImage(const char* file_name);

    bool loaded() const { return pixels != nullptr; }
    bool save(const char* file_name) const;

    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t[]> pixels;
};

}  // namespace demo
