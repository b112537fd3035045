// twinpane: overlays two photographs of the same flat scene taken from different viewpoints.
// Four built-in point pairs fix the homography that carries the second picture into the first;
// where it lands inside the first, the two are averaged, elsewhere the second shows alone.
// Reads bookcovers1.ppm and bookcovers2.ppm, prints the homography, writes twinpane.ppm (the
// second picture's size). No keys; Return ends it.
#include <cstdint>
#include <iostream>
#include <memory>

#include "demo/console.hpp"
#include "demo/homography.hpp"
#include "demo/ppm.hpp"
#include "homography_blend.hpp"

namespace {
constexpr const char* first_file = "bookcovers1.ppm";
constexpr const char* second_file = "bookcovers2.ppm";
constexpr const char* output_file = "twinpane.ppm";
}  // namespace

int main() {
    demo::print_banner();
    std::cout << "Blend two pictures by homography" << std::endl;
    std::cout << "Corvath" << std::endl;

    // Both pictures are read even when the first fails, so every unreadable file is reported.
    int first_width = 0;
    int first_height = 0;
    int second_width = 0;
    int second_height = 0;
    const demo::PixelBuffer first = demo::read_ppm(first_file, first_width, first_height);
    const demo::PixelBuffer second = demo::read_ppm(second_file, second_width, second_height);

    int status = 0;
    if (!first || !second) {
        status = 1;
    } else {
        // Not zeroed first: blend writes every byte.
        auto output = std::make_unique_for_overwrite<std::uint8_t[]>(
            demo::picture_bytes(second_width, second_height));
        const demo::Matrix3 h = twinpane::blend_homography();
        // A second picture with no pixels has a result of no pixels: no rows or columns to walk.
        if (second_width > 0 && second_height > 0) {
            twinpane::blend({first.get(), first_width, first_height},
                            {second.get(), second_width, second_height}, h, output.get());
        }
        demo::print_matrix(std::cout, h);
        if (!demo::write_ppm(output.get(), second_width, second_height, output_file)) {
            std::cerr << "Cannot write " << output_file << std::endl;
            status = 1;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
