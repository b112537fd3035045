// lensdome's transformation as the image transformations' fuzzer runs it (see
// tests/collection/image_fuzz.hpp); not part of the program.
#include "image_fuzz.hpp"

#include <cstdint>

#include "spherical_image.hpp"

namespace lensdome {

extern const lumenfold_fuzz::ImageTransform image_fuzz = {
    lumenfold_fuzz::Course::by_size, [](const std::uint8_t* in, int width, int height) {
        const double f = lensdome::focal_length(width);
        lensdome::spherical_image(in, width, height, f, lensdome::angle_ranges(width, height, f),
                                  lumenfold_fuzz::blank(width, height).get());
    }};

}  // namespace lensdome
