// What a live page shows of a picture: every step-th pixel of each row given (the rows that the
// page shows, copied one after another), as the RGBA words that the page's ImageBitmap is made
// of: red in the lowest byte, opaque. The page's worker (web/page/console.js) calls it on the
// pictures that a program wrote and on those that the reader gives: compiled, it runs many times
// faster than the same loop in the worker's freshly started JavaScript, and the warm-up run
// leaves it optimised for every later worker.
#include <cstddef>
#include <cstdint>

extern "C" void lumenfold_shown_rgba(const std::uint8_t* rows, int width, int shown_width,
                                     int shown_height, int step, std::uint32_t* rgba) {
    for (int y = 0; y < shown_height; ++y) {
        const std::uint8_t* pixel = rows + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < shown_width; ++x, pixel += 3 * step) {
            *rgba++ = 0xff000000u | std::uint32_t{pixel[2]} << 16 | std::uint32_t{pixel[1]} << 8 |
                      pixel[0];
        }
    }
}
