// ringwarp: turns a picture into its log-polar form, angle around the centre across and
// log-distance from the centre down, so rings become rows and rays become columns.
// Reads cambridge512.ppm, writes logpolar.ppm (same size). No keys; Return ends it.
#include <cstdint>
#include <iostream>
#include <memory>

#include "demo/console.hpp"
#include "demo/ppm.hpp"
#include "log_polar.hpp"

namespace {
constexpr const char* input_file = "cambridge512.ppm";
constexpr const char* output_file = "logpolar.ppm";
}  // namespace

int main() {
    demo::print_banner();
    std::cout << ">Log-polar image converter utility program." << std::endl;

    int width = 0;
    int height = 0;
    int status = 0;
    const demo::PixelBuffer input = demo::read_ppm(input_file, width, height);
    if (!input) {
        status = 1;
    } else {
        // Not zeroed first: log_polar writes every byte.
        auto output =
            std::make_unique_for_overwrite<std::uint8_t[]>(demo::picture_bytes(width, height));
        // A picture with no pixels has a result of no pixels: no rows or columns to walk.
        if (width > 0 && height > 0) ringwarp::log_polar(input.get(), width, height, output.get());
        if (!demo::write_ppm(output.get(), width, height, output_file)) {
            std::cerr << "Cannot write " << output_file << std::endl;
            status = 1;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
