// libFuzzer target of the image transformations: the bytes are read as a picture file, as the
// programs read theirs, and every console image program's transformation runs on the picture.
// None may read or write outside its arrays, whatever the picture's size and content. Pictures
// are kept to at most 16 × 16 pixels, so that each run is quick.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "convolution.hpp"
#include "demo/ppm.hpp"
#include "demo/random.hpp"
#include "flood_fill.hpp"
#include "homography_blend.hpp"
#include "log_polar.hpp"
#include "map_projection.hpp"
#include "rectify.hpp"
#include "spherical_image.hpp"
#include "texture_synthesis.hpp"

namespace {

constexpr int largest_side = 16;
std::string picture_path;
std::set<std::pair<int, int>> sizes_resampled;

// Whether the header promises a picture small enough to transform, read as the reader reads
// it; a header the reader refuses passes, since the reader then allocates nothing.
bool small_enough(const std::uint8_t* data, std::size_t size) {
    std::istringstream header(std::string(reinterpret_cast<const char*>(data), size));
    char magic[2] = {0, 0};
    int width = 0;
    int height = 0;
    header.read(magic, 2);
    header >> width >> height;
    return !header || (width <= largest_side && height <= largest_side);
}

std::unique_ptr<std::uint8_t[]> blank(int width, int height) {
    return std::make_unique<std::uint8_t[]>(demo::picture_bytes(width, height));
}

// The resamplings: where each reads depends on the picture's size alone, not on its pixels.
void resample(const std::uint8_t* in, int width, int height) {
    ringwarp::log_polar(in, width, height, blank(width, height).get());

    planefront::rectify(in, width, height, planefront::rectifying_homography(),
                        blank(planefront::output_width, planefront::output_height).get());

    const demo::ConstPictureView picture(in, width, height);
    twinpane::blend(picture, picture, twinpane::blend_homography(), blank(width, height).get());

    globefold::latlong_to_spherical(
        in, width, height, blank(globefold::spherical_size, globefold::spherical_size).get());

    const double f = lensdome::focal_length(width);
    lensdome::spherical_image(in, width, height, f, lensdome::angle_ranges(width, height, f),
                              blank(width, height).get());

    maskpass::convolve(in, width, height, blank(width, height).get(), maskpass::edge_kernel());
}

// The fill and the synthesis, whose course follows the pixels.
void follow_pixels(const std::uint8_t* in, int width, int height) {
    const demo::ConstPictureView picture(in, width, height);
    // The seed in the middle, its own colour the target: the fill has an area to cover.
    if (width > 0 && height > 0) {
        auto filled = blank(width, height);
        std::copy(in, in + demo::picture_bytes(width, height), filled.get());
        const std::uint8_t* seed = picture.at(width / 2, height / 2);
        seedspread::flood_fill(filled.get(), width, height, width / 2, height / 2,
                               {seed[0], seed[1], seed[2]}, {255, 0, 0});
    }

    demo::RgbImage sample(width, height);
    std::copy(in, in + demo::picture_bytes(width, height), sample.pixels.get());
    demo::RgbImage grown(2 * width, 2 * height);
    demo::srand(2005);
    weavegrow::fill_with_noise(grown);
    weavegrow::synthesize_texture(sample, grown, 2);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    picture_path = "/tmp/image_modules_fuzz." + std::to_string(getpid()) + ".ppm";
    std::cerr.rdbuf(nullptr);  // the reader's refusals would flood the fuzzer's own report
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!small_enough(data, size)) return 0;
    std::ofstream(picture_path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    int width = 0;
    int height = 0;
    const auto pixels = demo::read_ppm(picture_path.c_str(), width, height);
    if (!pixels) return 0;
    // A size already resampled would read the same places again: each is tried once.
    if (sizes_resampled.insert({width, height}).second) resample(pixels.get(), width, height);
    follow_pixels(pixels.get(), width, height);
    return 0;
}
