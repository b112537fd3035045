// weavegrow: per-pixel texture synthesis. Grows a texture twice as wide and twice as tall as a
// sample: starting from noise, each pixel in scan order copies the sample pixel whose causal
// neighbourhood best matches its own, found by approximate nearest-neighbour search (ANN).
// Reads texturesynthesis-input.ppm, writes texturesynthesis-output.ppm. No keys; Return ends it.
#include <chrono>
#include <cstdint>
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
// The most memory the synthesis may take: 1 GiB holds the index of a sample of about
// 1250 × 1250 pixels (a 300 × 300 sample takes 50 s here; time grows faster than the area).
constexpr std::int64_t memory_budget = std::int64_t{1} << 30;
}  // namespace

int main() {
    // The sample is loaded before the banner, so the reader's message may come first.
    const demo::RgbImage input(input_file);
    demo::print_banner();
    std::cout << "I am creating 4 times larger texture now... Wait a bit please." << std::endl;

    int status = 0;
    if (!input.loaded()) {
        status = 1;
    } else if (!weavegrow::grown_size_fits(input.width, input.height) ||
               weavegrow::synthesis_bytes(input.width, input.height, half_size) > memory_budget) {
        // Refused before anything is allocated for it.
        std::cerr << "texture too large to synthesize: " << input.width << " x " << input.height
                  << std::endl;
        status = 1;
    } else {
        demo::RgbImage output(2 * input.width, 2 * input.height);
        demo::srand(noise_seed);
        weavegrow::fill_with_noise(output);
        // A long run says how long it will take, then how far it has come. The first rows'
        // neighbourhoods, half_size rows high, reach into the noise at the bottom.
        weavegrow::ProgressReport progress(std::cerr, half_size);
        std::chrono::steady_clock::time_point scan_start;
        weavegrow::synthesize_texture(input, output, half_size, [&](int done, int total) {
            const auto now = std::chrono::steady_clock::now();
            if (done == 0) scan_start = now;
            progress.row_done(done, total, now - scan_start);
        });
        if (!output.save(output_file)) {
            std::cerr << "Cannot write " << output_file << std::endl;
            status = 1;
        }
    }

    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
