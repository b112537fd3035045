// ringwarp's transformation as the image transformations' fuzzer runs it (see
// tests/collection/image_fuzz.hpp); not part of the program.
#include "image_fuzz.hpp"

#include <cstdint>

#include "log_polar.hpp"

namespace ringwarp {

extern const lumenfold_fuzz::ImageTransform image_fuzz = {
    lumenfold_fuzz::Course::by_size, [](const std::uint8_t* in, int width, int height) {
        ringwarp::log_polar(in, width, height, lumenfold_fuzz::blank(width, height).get());
    }};

}  // namespace ringwarp
