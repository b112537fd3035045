#include "convolution.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "demo/ppm.hpp"

namespace maskpass {

Kernel::Kernel(int size) : size(size), rows(size, std::vector<double>(size)) {}

Kernel edge_kernel() {
    Kernel kernel(3);
    kernel.rows = {{0, -1, 0}, {-1, 4, -1}, {0, -1, 0}};
    return kernel;
}

namespace {

std::uint8_t to_byte(double sum) {
    if (sum < 0) sum = 0;
    if (sum > 255) sum = 255;
    return static_cast<std::uint8_t>(sum);
}

std::uint8_t to_byte(int sum) {
    return static_cast<std::uint8_t>(std::clamp(sum, 0, 255));
}

// The filter itself: the weighted sum at channel ch of output pixel (x, y), every term tested
// against the picture's bounds and left out when it falls outside.
double weighted_sum(demo::ConstPictureView in, int x, int y, int ch, const Kernel& kernel) {
    const int h = kernel.half_size();
    double sum = 0.0;
    for (int dy = -h; dy <= h; ++dy) {
        for (int dx = -h; dx <= h; ++dx) {
            const int sx = x + dx;
            const int sy = y + dy;
            if (sy >= 0 && sy < in.height && sx >= 0 && sx < in.width) {
                sum += in.at(sx, sy)[ch] * kernel.rows[dy + h][dx + h];
            }
        }
    }
    return sum;
}

// One weight of the kernel, with the offset of the input pixel it multiplies.
template <typename Weight>
struct Tap {
    int dx;
    int dy;
    Weight weight;
};

// The kernel as one flat list in the order weighted_sum adds its terms. A zero weight is left
// out: it adds only a zero, which changes no sum (at most the sign of a zero sum, which the
// clamp to 0 erases).
template <typename Weight>
std::vector<Tap<Weight>> nonzero_taps(const Kernel& kernel) {
    const int h = kernel.half_size();
    std::vector<Tap<Weight>> taps;
    for (int dy = -h; dy <= h; ++dy) {
        for (int dx = -h; dx <= h; ++dx) {
            const double weight = kernel.rows[dy + h][dx + h];
            if (weight != 0) taps.push_back({dx, dy, static_cast<Weight>(weight)});
        }
    }
    return taps;
}

// Whole weights small enough that no sum of 255 times them leaves the range of Sum: then every
// sum in double is a whole number inside that range and exact, so summing in Sum gives the same
// bytes.
template <typename Sum>
bool has_small_whole_weights(const Kernel& kernel) {
    double reach = 0;
    for (const std::vector<double>& row : kernel.rows) {
        for (const double weight : row) {
            if (weight != std::trunc(weight)) return false;
            reach += 255 * std::abs(weight);
        }
    }
    return reach <= std::numeric_limits<Sum>::max();
}

// Columns x_begin to x_end − 1 of row y, through weighted_sum.
void filter_pixels(demo::ConstPictureView in, demo::PictureView out, const Kernel& kernel, int y,
                   int x_begin, int x_end) {
    for (int x = x_begin; x < x_end; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
            out.at(x, y)[ch] = to_byte(weighted_sum(in, x, y, ch, kernel));
        }
    }
}

// The pixels of row y whose whole window lies inside the picture, all three channels at once:
// no term needs a bounds test, and each tap adds its weight times a run of input bytes to a run
// of sums. Every sum still receives its terms in weighted_sum's order, so the bytes are the same.
template <typename Weight>
void filter_interior(demo::ConstPictureView in, int y, int h, const std::vector<Tap<Weight>>& taps,
                     std::vector<Weight>& sums, std::uint8_t* out_row) {
    const std::ptrdiff_t first = 3 * std::ptrdiff_t{h};
    const std::ptrdiff_t last = 3 * (std::ptrdiff_t{in.width} - h);
    std::fill(sums.begin() + first, sums.begin() + last, Weight{0});
    for (const Tap<Weight>& tap : taps) {
        const std::uint8_t* from = in.row(y + tap.dy);
        const std::ptrdiff_t shift = 3 * std::ptrdiff_t{tap.dx};
        for (std::ptrdiff_t i = first; i < last; ++i) sums[i] += from[i + shift] * tap.weight;
    }
    for (std::ptrdiff_t i = first; i < last; ++i) out_row[i] = to_byte(sums[i]);
}

// The pixels of row y whose 3 × 3 window lies inside the picture, for whole weights whose sums
// all fit in 16 bits. One pass reads the rows above, at and below the output row and sums each
// byte's nine terms at once, so no row of partial sums goes to memory and back; with 16-bit
// sums a vector register holds eight of them.
void filter_interior_3x3(demo::ConstPictureView in, int y, const Kernel& kernel,
                         std::uint8_t* out_row) {
    // In local constants, the weights cannot change under a store to out_row as far as the
    // compiler can see, so it keeps them in registers.
    const auto weight = [&kernel](int r, int c) {
        return static_cast<std::int16_t>(kernel.rows[r][c]);
    };
    const std::int16_t w00 = weight(0, 0), w01 = weight(0, 1), w02 = weight(0, 2);
    const std::int16_t w10 = weight(1, 0), w11 = weight(1, 1), w12 = weight(1, 2);
    const std::int16_t w20 = weight(2, 0), w21 = weight(2, 1), w22 = weight(2, 2);
    const std::uint8_t* above = in.row(y - 1);
    const std::uint8_t* middle = in.row(y);
    const std::uint8_t* below = in.row(y + 1);
    const std::ptrdiff_t last = 3 * (std::ptrdiff_t{in.width} - 1);
    for (std::ptrdiff_t i = 3; i < last; ++i) {
        const auto sum =
            static_cast<std::int16_t>(w00 * above[i - 3] + w01 * above[i] + w02 * above[i + 3] +
                                      w10 * middle[i - 3] + w11 * middle[i] + w12 * middle[i + 3] +
                                      w20 * below[i - 3] + w21 * below[i] + w22 * below[i + 3]);
        out_row[i] = to_byte(int{sum});
    }
}

// The border (the first and last h rows and columns) takes the general path, the rest
// interior(y, out_row), which fills the interior pixels of row y.
template <typename Interior>
void filter(demo::ConstPictureView in, demo::PictureView out, const Kernel& kernel,
            Interior interior) {
    const int h = kernel.half_size();
    // Each output byte depends on the input alone, so the order they are filled in is free.
    for (int y = 0; y < in.height; ++y) {
        if (y >= h && y < in.height - h && in.width > 2 * h) {
            filter_pixels(in, out, kernel, y, 0, h);
            interior(y, out.row(y));
            filter_pixels(in, out, kernel, y, in.width - h, in.width);
        } else {
            filter_pixels(in, out, kernel, y, 0, in.width);
        }
    }
}

// Any kernel, its sums in Weight, a row of them at a time.
template <typename Weight>
void filter_by_taps(demo::ConstPictureView in, demo::PictureView out, const Kernel& kernel) {
    const std::vector<Tap<Weight>> taps = nonzero_taps<Weight>(kernel);
    std::vector<Weight> sums(demo::picture_bytes(in.width, 1));
    filter(in, out, kernel, [&](int y, std::uint8_t* out_row) {
        filter_interior(in, y, kernel.half_size(), taps, sums, out_row);
    });
}

}  // namespace

void convolve(const std::uint8_t* in, int width, int height, std::uint8_t* out,
              const Kernel& kernel) {
    const demo::ConstPictureView input{in, width, height};
    const demo::PictureView output{out, width, height};
    if (kernel.size == 3 && has_small_whole_weights<std::int16_t>(kernel)) {
        filter(input, output, kernel, [&](int y, std::uint8_t* out_row) {
            filter_interior_3x3(input, y, kernel, out_row);
        });
    } else if (has_small_whole_weights<int>(kernel)) {
        filter_by_taps<int>(input, output, kernel);
    } else {
        filter_by_taps<double>(input, output, kernel);
    }
}

}  // namespace maskpass
