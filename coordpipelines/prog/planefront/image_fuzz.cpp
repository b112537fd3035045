// planefront's transformation as the image transformations' fuzzer runs it (see
// tests/collection/image_fuzz.hpp); not part of the program.
#include "image_fuzz.hpp"

#include <cstdint>

#include "rectify.hpp"

namespace planefront {

extern const lumenfold_fuzz::ImageTransform image_fuzz = {
    lumenfold_fuzz::Course::by_size, [](const std::uint8_t* in, int width, int height) {
        planefront::rectify(in, width, height, planefront::rectifying_homography(),
                            lumenfold_fuzz::blank(output_width, output_height).get());
    }};

}  // namespace planefront
