// seedspread's transformation as the image transformations' fuzzer runs it (see
// tests/collection/image_fuzz.hpp); not part of the program.
#include "image_fuzz.hpp"

#include <algorithm>
#include <cstdint>

#include "demo/ppm.hpp"
#include "flood_fill.hpp"

namespace seedspread {

extern const lumenfold_fuzz::ImageTransform image_fuzz = {
    lumenfold_fuzz::Course::by_pixels, [](const std::uint8_t* in, int width, int height) {
        // The seed in the middle, its own colour the target: the fill has an area to cover.
        if (width == 0 || height == 0) return;
        auto filled = lumenfold_fuzz::blank(width, height);
        std::copy(in, in + demo::picture_bytes(width, height), filled.get());
        const std::uint8_t* seed =
            demo::ConstPictureView(in, width, height).at(width / 2, height / 2);
        seedspread::flood_fill(filled.get(), width, height, width / 2, height / 2,
                               {seed[0], seed[1], seed[2]}, {255, 0, 0});
    }};

}  // namespace seedspread
