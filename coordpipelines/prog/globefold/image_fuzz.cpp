// globefold's transformation as the image transformations' fuzzer runs it (see
// tests/collection/image_fuzz.hpp); not part of the program.
#include "image_fuzz.hpp"

#include <cstdint>

#include "map_projection.hpp"

namespace globefold {

extern const lumenfold_fuzz::ImageTransform image_fuzz = {
    lumenfold_fuzz::Course::by_size, [](const std::uint8_t* in, int width, int height) {
        globefold::latlong_to_spherical(
            in, width, height, lumenfold_fuzz::blank(spherical_size, spherical_size).get());
    }};

}  // namespace globefold
