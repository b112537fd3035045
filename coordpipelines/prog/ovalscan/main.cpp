// ovalscan: draws the dual of a built-in conic and a random choice of its tangents by testing
// every pixel of a 1024 × 1024 picture against their equations (a full pass per tangent, so it
// is slow). Prints the dual conic's coefficients and the progress. Writes draw.ppm; reads
// nothing. No keys; Return ends it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>

#include "conics.hpp"
#include "demo/console.hpp"
#include "demo/ppm.hpp"

namespace {
constexpr const char* output_file = "draw.ppm";
constexpr ovalscan::Conic built_in_conic = {1, 0.8, 2, -0.5, -0.3, -0.5};
constexpr ovalscan::WorldWindow built_in_window = {-1, 1.3, -1, 1.3};
constexpr double built_in_eps = 0.00390625;
constexpr double scale = 3;
constexpr int progress_every = 100;
}  // namespace

int main() {
    demo::print_banner();

    const std::size_t bytes = demo::picture_bytes(ovalscan::picture_size, ovalscan::picture_size);
    auto picture = std::make_unique<std::uint8_t[]>(bytes);
    std::fill(picture.get(), picture.get() + bytes, std::uint8_t{255});

    const ovalscan::Conic conic = ovalscan::matrix_to_conic(
        ovalscan::invert_matrix3(ovalscan::conic_to_matrix(built_in_conic)));
    std::cout << "Conics coefficients:" << std::endl;
    std::cout << conic.a << " " << conic.b << " " << conic.c << " " << conic.d << " " << conic.e
              << " " << conic.f << std::endl;

    // The scan covers three times the built-in window, with a tolerance to match.
    const ovalscan::WorldWindow window = {
        built_in_window.xmin * scale, built_in_window.xmax * scale, built_in_window.ymin * scale,
        built_in_window.ymax * scale};
    const double eps = built_in_eps * scale;

    std::cout << "Be patient this takes a while..." << std::endl;
    for (int i = 0; i < ovalscan::picture_size; ++i) {
        if (i % progress_every == 0) {
            std::cout << i * 100.0 / ovalscan::picture_size << "% done..." << std::endl;
        }
        ovalscan::scan_row(picture.get(), window, conic, eps, i);
    }

    int status = 0;
    if (!demo::write_ppm(picture.get(), ovalscan::picture_size, ovalscan::picture_size,
                         output_file)) {
        std::cerr << "Cannot write " << output_file << std::endl;
        status = 1;
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
