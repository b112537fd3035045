// maskpass's transformation as the image transformations' fuzzer runs it (see
// tests/collection/image_fuzz.hpp); not part of the program.
#include "image_fuzz.hpp"

#include <cstdint>

#include "convolution.hpp"

namespace maskpass {

extern const lumenfold_fuzz::ImageTransform image_fuzz = {
    lumenfold_fuzz::Course::by_size, [](const std::uint8_t* in, int width, int height) {
        maskpass::convolve(in, width, height, lumenfold_fuzz::blank(width, height).get(),
                           maskpass::edge_kernel());
    }};

}  // namespace maskpass
