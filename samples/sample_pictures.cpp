/*
 * Pairs each sample picture's file name with the function that paints it, in one fixed table
 * handed out as a read-only view.
 */
#include "painters.hpp"

namespace samples {

std::span<const SamplePicture> sample_pictures() {
    // Static storage keeps the returned span valid after the call ends.
    static constexpr SamplePicture pictures[] = {
        {"cambridge512.ppm", paint_cambridge512},
        {"newcourt.ppm", paint_newcourt},
        {"bookcovers1.ppm", paint_bookcovers1},
        {"bookcovers2.ppm", paint_bookcovers2},
        {"latlong.ppm", paint_latlong},
        {"normal120deg.ppm", paint_normal120deg},
        {"convolution-input.ppm", paint_convolution_input},
        {"fillex.ppm", paint_fillex},
        {"texturesynthesis-input.ppm", paint_texturesynthesis_input},
    };
    return pictures;
}

}  // namespace samples
