// chirpring: synthesises a 512 × 512 grey zone plate, rings whose grey level is the sine of the
// squared distance from the centre, so they narrow toward the border until they alias.
// Writes chirpring.ppm; reads nothing. No keys; Return ends it.
#include <cstdint>
#include <iostream>
#include <memory>

#include "demo/console.hpp"
#include "demo/ppm.hpp"
#include "zone_plate.hpp"

namespace {
constexpr const char* output_file = "chirpring.ppm";
constexpr int width = 512;
constexpr int height = 512;
}  // namespace

int main() {
    demo::print_banner();
    std::cout << "Create a zone plate image." << std::endl;

    auto picture = std::make_unique<std::uint8_t[]>(demo::picture_bytes(width, height));
    chirpring::zone_plate(picture.get(), width, height);

    int status = 0;
    if (!demo::write_ppm(picture.get(), width, height, output_file)) {
        std::cerr << "Cannot write " << output_file << std::endl;
        status = 1;
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
