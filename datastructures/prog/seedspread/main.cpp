// seedspread: a first-in first-out queue at work. Fills the white area around a fixed seed
// pixel with red, breadth first, through a ring-buffer queue of pixel positions.
// Reads fillex.ppm, writes floodfill-result.ppm (same size). No keys; Return ends it.
#include <cstdint>
#include <iostream>
#include <memory>

#include "demo/console.hpp"
#include "demo/ppm.hpp"
#include "flood_fill.hpp"

namespace {
constexpr const char* input_file = "fillex.ppm";
constexpr const char* output_file = "floodfill-result.ppm";
constexpr int seed_x = 270;
constexpr int seed_y = 147;
constexpr seedspread::Rgb target_colour = {255, 255, 255};  // white
constexpr seedspread::Rgb fill_colour = {255, 0, 0};        // red
}  // namespace

int main() {
    demo::print_banner();
    std::cout << "Area Flood Filling Demo Using a Queue\n" << std::endl;
    std::cout << "Loading image " << input_file << std::endl;

    int width = 0;
    int height = 0;
    int status = 0;
    const demo::PixelBuffer pixels = demo::read_ppm(input_file, width, height);
    if (!pixels) {
        status = 1;
    } else {
        if (seed_x >= width || seed_y >= height) {
            std::cerr << input_file << ": " << width << " x " << height
                      << " does not hold the seed pixel (" << seed_x << ", " << seed_y
                      << "); it needs at least " << seed_x + 1 << " x " << seed_y + 1
                      << ", and nothing is filled" << std::endl;
        }
        seedspread::flood_fill(pixels.get(), width, height, seed_x, seed_y, target_colour,
                               fill_colour);
        if (!demo::write_ppm(pixels.get(), width, height, output_file)) {
            std::cerr << "Cannot write " << output_file << std::endl;
            status = 1;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
