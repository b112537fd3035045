// nearestpaint: a discrete Voronoi diagram. Thirty random sites with random colours; every
// pixel takes the colour of its nearest site, found by brute force, with black borders between
// the cells and a black square on each site.
// Reads nothing, writes nearestpaint.ppm (800 × 800). No keys; Return ends it.
#include <cstdint>
#include <iostream>
#include <memory>

#include "demo/console.hpp"
#include "demo/ppm.hpp"
#include "demo/random.hpp"
#include "voronoi.hpp"

namespace {
constexpr const char* output_file = "nearestpaint.ppm";
constexpr int size = 800;
constexpr int site_count = 30;
constexpr unsigned int seed = 2005;
}  // namespace

int main() {
    demo::srand(seed);
    demo::print_banner();
    std::cout << "Compute a Voronoi diagram image by sampling at regular positions." << std::endl;
    std::cout << "Be patient!" << std::endl;

    auto pixels = std::make_unique<std::uint8_t[]>(size * size * 3);
    const nearestpaint::Sites sites = nearestpaint::draw_sites(site_count, size);
    auto labels = std::make_unique<std::int16_t[]>(size * size);
    nearestpaint::label_pixels(sites.site_positions, size, labels.get());
    nearestpaint::colour_cells(sites, size, labels.get(), pixels.get());
    nearestpaint::mark_sites(sites.site_positions, size, pixels.get());

    int status = 0;
    if (!demo::write_ppm(pixels.get(), size, size, output_file)) {
        std::cerr << "Cannot write " << output_file << std::endl;
        status = 1;
    }
    pixels.reset();

    std::cout << "Completed!" << std::endl;
    demo::wait_for_return("Press Return key");
    return demo::exit_status(status);
}
