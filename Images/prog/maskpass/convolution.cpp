#include "convolution.hpp"

#include <cstddef>
#include <cstdint>

namespace maskpass {

Kernel::Kernel(int size) : size(size), rows(size, std::vector<double>(size)) {}

Kernel edge_kernel() {
    Kernel kernel(3);
    kernel.rows = {{0, -1, 0}, {-1, 4, -1}, {0, -1, 0}};
    return kernel;
}

void convolve(const std::uint8_t* in, int width, int height, std::uint8_t* out,
              const Kernel& kernel) {
    const int h = kernel.half_size();
    for (int ch = 0; ch < 3; ++ch) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                double sum = 0.0;
                for (int dy = -h; dy <= h; ++dy) {
                    for (int dx = -h; dx <= h; ++dx) {
                        const int sy = y + dy;
                        const int sx = x + dx;
                        if (sy >= 0 && sy < height && sx >= 0 && sx < width) {
                            const std::size_t at = (static_cast<std::size_t>(sy) * width + sx) * 3;
                            sum += in[at + ch] * kernel.rows[dy + h][dx + h];
                        }
                    }
                }
                if (sum < 0) sum = 0;
                if (sum > 255) sum = 255;
                out[(static_cast<std::size_t>(y) * width + x) * 3 + ch] =
                    static_cast<std::uint8_t>(sum);
            }
        }
    }
}

}  // namespace maskpass
