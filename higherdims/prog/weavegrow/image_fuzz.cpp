// weavegrow's transformation as the image transformations' fuzzer runs it (see
// tests/collection/image_fuzz.hpp); not part of the program.
#include "image_fuzz.hpp"

#include <algorithm>
#include <cstdint>

#include "demo/ppm.hpp"
#include "demo/random.hpp"
#include "texture_synthesis.hpp"

namespace weavegrow {

extern const lumenfold_fuzz::ImageTransform image_fuzz = {
    lumenfold_fuzz::Course::by_pixels, [](const std::uint8_t* in, int width, int height) {
        demo::RgbImage sample(width, height);
        std::copy(in, in + demo::picture_bytes(width, height), sample.pixels.get());
        demo::RgbImage grown(2 * width, 2 * height);
        demo::srand(2005);
        weavegrow::fill_with_noise(grown);
        weavegrow::synthesize_texture(sample, grown, 2);
    }};

}  // namespace weavegrow
