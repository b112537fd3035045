// The facts that look at every pixel of a picture. They live here, built with the build's own
// optimisation, rather than in the header, since the tests are built unoptimised and a window test
// may look at a whole picture after every frame it waits for.
#include "picture_facts.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace lumenfold_test {

namespace {

// The scans below read the bytes straight, as Picture::at would without its bounds check: the
// check is made once for the whole picture. They compare bytes rather than Rgb values, so that
// they stay fast in a build that does not inline.
const std::uint8_t* whole_bytes(const Picture& picture) {
    const std::size_t size = static_cast<std::size_t>(picture.width) * picture.height * 3;
    if (picture.width < 0 || picture.height < 0 || picture.bytes.size() < size) {
        throw std::out_of_range("a picture with fewer bytes than its size needs");
    }
    return picture.bytes.data();
}

std::size_t pixel_count(const Picture& picture) {
    return static_cast<std::size_t>(picture.width) * picture.height;
}

}  // namespace

long count_colour(const Picture& picture, Rgb c) {
    const std::uint8_t* p = whole_bytes(picture);
    long n = 0;
    for (std::size_t k = 0, count = pixel_count(picture); k < count; ++k, p += 3) {
        n += p[0] == c.r && p[1] == c.g && p[2] == c.b;
    }
    return n;
}

bool has_colour(const Picture& picture, Rgb c) {
    const std::uint8_t* p = whole_bytes(picture);
    for (std::size_t k = 0, count = pixel_count(picture); k < count; ++k, p += 3) {
        if (p[0] == c.r && p[1] == c.g && p[2] == c.b) return true;
    }
    return false;
}

ColumnSpan colour_columns(const Picture& picture, int top_row, int rows, Rgb c) {
    ColumnSpan span;
    for (int y = top_row; y < top_row + rows; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) != c) continue;
            if (span.first == -1 || x < span.first) span.first = x;
            span.last = std::max(span.last, x);
        }
    }
    return span;
}

CaptionPixels caption_pixels(const Picture& picture, int lower_base_height, int upper_base_height,
                             const std::function<bool(int, int, Rgb)>& is_caption) {
    const std::uint8_t* p = whole_bytes(picture);
    const int lower_base = picture.height - 1 - lower_base_height;
    const int upper_base = picture.height - 1 - upper_base_height;
    CaptionPixels found{picture.width, picture.width, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x, p += 3) {
            if (!is_caption(x, y, Rgb{p[0], p[1], p[2]})) continue;
            if (y >= lower_base - 24 && y <= lower_base + 6) {
                found.lower_left = std::min(found.lower_left, x);
            } else if (y >= upper_base - 24 && y <= upper_base + 6) {
                found.upper_left = std::min(found.upper_left, x);
            } else {
                ++found.stray;
            }
        }
    }
    return found;
}

}  // namespace lumenfold_test
