// globefold: turns an environment picture stored as a latitude-longitude map (longitude across,
// latitude down) into a spherical map: the view of a mirror ball seen straight on, white outside
// the ball. Reads latlong.ppm (any size), writes spherical.ppm (512 × 512). No keys; Return ends
// it.
#include <cstdint>
#include <iostream>
#include <memory>

#include "demo/console.hpp"
#include "demo/ppm.hpp"
#include "map_projection.hpp"

namespace {
constexpr const char* input_file = "latlong.ppm";
constexpr const char* output_file = "spherical.ppm";
}  // namespace

int main() {
    demo::print_banner();
    std::cout << "Convert Latitude-Longitude to Spherical Map." << std::endl;

    int width = 0;
    int height = 0;
    int status = 0;
    const demo::PixelBuffer input = demo::read_ppm(input_file, width, height);
    if (!input) {
        status = 1;
    } else {
        constexpr int size = globefold::spherical_size;
        // Not zeroed first: latlong_to_spherical writes every byte.
        auto output =
            std::make_unique_for_overwrite<std::uint8_t[]>(demo::picture_bytes(size, size));
        globefold::latlong_to_spherical(input.get(), width, height, output.get());
        if (!demo::write_ppm(output.get(), size, size, output_file)) {
            std::cerr << "Cannot write " << output_file << std::endl;
            status = 1;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
