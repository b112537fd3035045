// maskpass: filters each colour channel of a picture with a 3 × 3 edge-detecting kernel (4 at
// the centre, −1 at the edge neighbours), so flat areas turn black and edges light up.
// Reads convolution-input.ppm, writes convolution-result.ppm (same size). No keys; Return ends it.
#include <cstdint>
#include <iostream>
#include <memory>

#include "convolution.hpp"
#include "demo/console.hpp"
#include "demo/ppm.hpp"

namespace {
constexpr const char* input_file = "convolution-input.ppm";
constexpr const char* output_file = "convolution-result.ppm";
}  // namespace

int main() {
    demo::print_banner();
    std::cout << "Convolving an input image with a kernel." << std::endl;

    const maskpass::Kernel kernel = maskpass::edge_kernel();

    int width = 0;
    int height = 0;
    int status = 0;
    const demo::PixelBuffer input = demo::read_ppm(input_file, width, height);
    if (!input) {
        status = 1;
    } else {
        // Not zeroed first: convolve writes every byte.
        auto output =
            std::make_unique_for_overwrite<std::uint8_t[]>(demo::picture_bytes(width, height));
        // A picture with no pixels has a result of no pixels: no rows or columns to walk.
        if (width > 0 && height > 0) {
            maskpass::convolve(input.get(), width, height, output.get(), kernel);
        }
        if (!demo::write_ppm(output.get(), width, height, output_file)) {
            std::cerr << "Cannot write " << output_file << std::endl;
            status = 1;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
