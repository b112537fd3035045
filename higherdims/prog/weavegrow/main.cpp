// weavegrow: per-pixel texture synthesis. Grows a texture twice as wide and twice as tall as a
// sample: starting from noise, each pixel in scan order copies the sample pixel whose causal
// neighbourhood best matches its own, found by approximate nearest-neighbour search (ANN).
// Reads texturesynthesis-input.ppm, writes texturesynthesis-output.ppm. No keys; Return ends it.
#include <iostream>

#include "demo/console.hpp"
#include "demo/ppm.hpp"
#include "demo/random.hpp"
#include "texture_synthesis.hpp"

namespace {
constexpr const char* input_file = "texturesynthesis-input.ppm";
constexpr const char* output_file = "texturesynthesis-output.ppm";
constexpr int half_size = 2;  // neighbourhoods span 5 × 5 pixels
constexpr unsigned int noise_seed = 2005;
}  // namespace

int main() {
    // The sample is loaded before the banner, so the reader's message may come first.
    const demo::RgbImage input(input_file);
    demo::print_banner();
    std::cout << "I am creating 4 times larger texture now... Wait a bit please." << std::endl;

    int status = 0;
    if (!input.loaded()) {
        status = 1;
    } else if (!weavegrow::grown_size_fits(input.width, input.height)) {
        // Refused before anything is allocated for it.
        std::cerr << "texture too large to synthesize: " << input.width << " x " << input.height
                  << std::endl;
        status = 1;
    } else {
        demo::RgbImage output(2 * input.width, 2 * input.height);
        demo::srand(noise_seed);
        weavegrow::fill_with_noise(output);
        weavegrow::synthesize_texture(input, output, half_size);
        if (!output.save(output_file)) {
            std::cerr << "Cannot write " << output_file << std::endl;
            status = 1;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
