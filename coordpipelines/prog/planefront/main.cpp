// planefront: undoes the perspective of a flat surface photographed at an angle. Four built-in
// corners of the surface are matched with an upright 300 × 200 rectangle; the homography between
// them is printed and the rectangle is filled from the photograph by inverse mapping.
// Reads newcourt.ppm, writes planefront-newcourt.ppm. No keys; Return ends it.
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>

#include "demo/console.hpp"
#include "demo/homography.hpp"
#include "demo/ppm.hpp"
#include "rectify.hpp"

namespace {
constexpr const char* input_file = "newcourt.ppm";
constexpr const char* output_format = "planefront-%s";
}  // namespace

int main() {
    demo::print_banner();
    std::cout << "Undo the perspective effect of a planar surface" << std::endl;

    int width = 0;
    int height = 0;
    int status = 0;
    const demo::PixelBuffer input = demo::read_ppm(input_file, width, height);
    if (!input) {
        status = 1;
    } else {
        auto output = std::make_unique<std::uint8_t[]>(
            demo::picture_bytes(planefront::output_width, planefront::output_height));
        const demo::Matrix3 h = planefront::rectifying_homography();
        const demo::PixelPos needed = planefront::sampled_extent(h);
        if (width < needed.x || height < needed.y) {
            std::cerr << input_file << ": " << width << " x " << height << " is smaller than the "
                      << needed.x << " x " << needed.y
                      << " the surface's corners need; what lies outside comes out black"
                      << std::endl;
        }
        planefront::rectify(input.get(), width, height, h, output.get());

        std::cout << "Here is the computed homography used for rectifying the input image "
                  << input_file << std::endl;
        demo::print_matrix(std::cout, h);

        char output_file[256];
        std::snprintf(output_file, sizeof output_file, output_format, input_file);
        if (!demo::write_ppm(output.get(), planefront::output_width, planefront::output_height,
                             output_file)) {
            std::cerr << "Cannot write " << output_file << std::endl;
            status = 1;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
