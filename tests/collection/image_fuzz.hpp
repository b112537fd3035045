// What a console image program that reads pictures gives the image transformations' fuzzer: in
// image_fuzz.cpp beside its module, a constant `NAME::image_fuzz` (NAME its folder's name) that
// runs its transformation on a picture of any size, at most 16 × 16 pixels, each output in an
// array of its own:
//
//     namespace NAME {
//     extern const lumenfold_fuzz::ImageTransform image_fuzz = {
//         lumenfold_fuzz::Course::by_size, [](const std::uint8_t* in, int width, int height) {
//             transform(in, width, height, lumenfold_fuzz::blank(width, height).get());
//         }};
//     }
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "demo/ppm.hpp"

namespace lumenfold_fuzz {

// Whether the places a transformation reads depend on the picture's size alone (a resampling,
// tried once for each size) or follow its pixels as well (a fill, tried on every picture).
enum class Course { by_size, by_pixels };

struct ImageTransform {
    Course course;
    void (*run)(const std::uint8_t* pixels, int width, int height);
};

// An output picture of this size, black.
inline std::unique_ptr<std::uint8_t[]> blank(int width, int height) {
    return std::make_unique<std::uint8_t[]>(demo::picture_bytes(width, height));
}

// Every console image program's, by name (written by the build from the gallery entries).
extern const std::vector<std::pair<const char*, const ImageTransform*>> image_transforms;

}  // namespace lumenfold_fuzz
