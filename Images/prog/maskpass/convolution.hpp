#pragma once

#include <cstdint>
#include <vector>

namespace maskpass {

// A square matrix of weights with an odd number of rows; rows[r][c] is row r, column c.
struct Kernel {
    explicit Kernel(int size);
    int half_size() const { return (size - 1) / 2; }

    int size;
    std::vector<std::vector<double>> rows;
};

// The edge detector: 4 at the centre, −1 at the four edge neighbours, 0 at the corners.
Kernel edge_kernel();

// Fills out (width × height RGB, like in) with the kernel applied to each channel without
// flipping; terms outside the picture are left out, as if it were surrounded by zeros. Sums are
// clamped to 0..255, then truncated toward zero. Where the kernel lies wholly inside the picture
// the sums skip the bounds tests, and with whole weights they are summed in int: same bytes.
void convolve(const std::uint8_t* in, int width, int height, std::uint8_t* out,
              const Kernel& kernel);

}  // namespace maskpass
