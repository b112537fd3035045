// twinpane's transformation as the image transformations' fuzzer runs it (see
// tests/collection/image_fuzz.hpp); not part of the program.
#include "image_fuzz.hpp"

#include <cstdint>

#include "demo/ppm.hpp"
#include "homography_blend.hpp"

namespace twinpane {

extern const lumenfold_fuzz::ImageTransform image_fuzz = {
    lumenfold_fuzz::Course::by_size, [](const std::uint8_t* in, int width, int height) {
        const demo::ConstPictureView picture(in, width, height);
        twinpane::blend(picture, picture, twinpane::blend_homography(),
                        lumenfold_fuzz::blank(width, height).get());
    }};

}  // namespace twinpane
