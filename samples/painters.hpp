// The painters of our sample pictures, one per picture the console programs read.
#pragma once

#include <span>

#include "demo/ppm.hpp"

namespace samples {

demo::RgbImage paint_cambridge512();
demo::RgbImage paint_newcourt();
demo::RgbImage paint_bookcovers1();
demo::RgbImage paint_bookcovers2();
demo::RgbImage paint_latlong();
demo::RgbImage paint_normal120deg();
demo::RgbImage paint_convolution_input();
demo::RgbImage paint_fillex();
demo::RgbImage paint_texturesynthesis_input();

// A sample picture: the file name the programs read it under and its painter.
struct SamplePicture {
    const char* file_name;
    demo::RgbImage (*paint)();
};

// Every sample picture, in the order make_samples writes them.
std::span<const SamplePicture> sample_pictures();

}  // namespace samples
