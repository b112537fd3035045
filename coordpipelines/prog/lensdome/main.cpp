// lensdome: re-projects a pinhole camera picture with a 120-degree horizontal field into a
// spherical image, longitude across and latitude down: horizontal lines off the horizon curve,
// vertical lines stay straight.
// Reads normal120deg.ppm, writes sphericalimage.ppm (same size); prints the focal length, and
// the angle ranges on standard error. No keys; Return ends it.
#include <cstdint>
#include <iostream>
#include <memory>

#include "demo/console.hpp"
#include "demo/ppm.hpp"
#include "spherical_image.hpp"

namespace {
constexpr const char* input_file = "normal120deg.ppm";
constexpr const char* output_file = "sphericalimage.ppm";
}  // namespace

int main() {
    demo::print_banner();
    std::cout << "Spherical coordinates. Create a spherical image from a camera image."
              << std::endl;

    int width = 0;
    int height = 0;
    int status = 0;
    const demo::PixelBuffer camera = demo::read_ppm(input_file, width, height);
    if (!camera) {
        status = 1;
    } else {
        // Not zeroed first: spherical_image writes every byte.
        auto output =
            std::make_unique_for_overwrite<std::uint8_t[]>(demo::picture_bytes(width, height));

        const double f = lensdome::focal_length(width);
        std::cout << "focal length in pixels:" << f << std::endl;

        const lensdome::AngleRanges ranges = lensdome::angle_ranges(width, height, f);
        std::cerr << "Phi min:" << lensdome::degrees(ranges.phi_min)
                  << " max:" << lensdome::degrees(ranges.phi_max) << std::endl;
        std::cerr << "Theta min:" << lensdome::degrees(ranges.theta_min)
                  << " max:" << lensdome::degrees(ranges.theta_max) << std::endl;

        // A picture with no pixels has a result of no pixels: no rows or columns to walk.
        if (width > 0 && height > 0) {
            lensdome::spherical_image(camera.get(), width, height, f, ranges, output.get());
        }
        if (!demo::write_ppm(output.get(), width, height, output_file)) {
            std::cerr << "Cannot write " << output_file << std::endl;
            status = 1;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
