// The painters of our sample pictures, one per picture the console programs read.
#pragma once

#include "demo/ppm.hpp"

namespace samples {

demo::RgbImage paint_cambridge512();

}  // namespace samples
