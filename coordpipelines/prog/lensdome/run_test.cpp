#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "coordinate_picture.hpp"
#include "demo/ppm.hpp"
#include "empty_pictures.hpp"
#include "program_run.hpp"
#include "spherical_image.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::black;
using lumenfold_test::run_program;

const std::string caption =
    "Spherical coordinates. Create a spherical image from a camera image.\n";
const std::string prompt = "Press Return key\n";

// The file the program should write for the camera picture in `folder`, computed by the module.
std::string expected_output(const fs::path& folder) {
    int width = 0;
    int height = 0;
    const auto camera = demo::read_ppm((folder / "normal120deg.ppm").c_str(), width, height);
    EXPECT_NE(camera, nullptr);
    if (!camera) return "";
    std::vector<std::uint8_t> out(demo::picture_bytes(width, height));
    const double f = lensdome::focal_length(width);
    lensdome::spherical_image(camera.get(), width, height, f,
                              lensdome::angle_ranges(width, height, f), out.data());
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" +
           std::string(out.begin(), out.end());
}

TEST(Lensdome, MapsTheSampleCameraPictureOntoTheSphere) {
    const fs::path folder = lumenfold_test::make_scratch_folder("lensdome_sample");
    lumenfold_test::write_sample_pictures(folder, "normal120deg.ppm");

    const auto run = run_program("lensdome", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner + caption + "focal length in pixels:147.802\n" + prompt);
    EXPECT_EQ(run.err, "Phi min:-60 max:60\nTheta min:-60 max:60\n");
    EXPECT_EQ(lumenfold_test::read_file(folder / "sphericalimage.ppm"), expected_output(folder));
}

TEST(Lensdome, WidePictureNarratesItsOwnRanges) {
    // 6 × 3: f = 3 / tan 60° = √3, and the latitude reaches atan(1 / √3) = 30°.
    const fs::path folder = lumenfold_test::make_scratch_folder("lensdome_wide");
    std::vector<std::uint8_t> pixels(6 * 3 * 3);
    for (std::size_t k = 0; k < pixels.size(); ++k) pixels[k] = static_cast<std::uint8_t>(k * 7);
    ASSERT_TRUE(demo::write_ppm(pixels.data(), 6, 3, (folder / "normal120deg.ppm").c_str()));

    const auto run = run_program("lensdome", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner + caption + "focal length in pixels:1.73205\n" + prompt);
    EXPECT_EQ(run.err, "Phi min:-30 max:30\nTheta min:-60 max:60\n");
    // Camera pixel (x, y) holds 7 (3 (6 y + x) + c) in channel c. The columns look at −60°, −40°,
    // … 40°: X = √3 tan θ is about −3, −1.45, −0.63, 0, 0.63 and 1.45, which truncation toward
    // zero sends to camera columns 0, 2, 3, 3, 3 and 4. Row 0 looks 30° up at the top row;
    // rows 1 and 2 (10° up and down) stay within 0.4 of the middle row.
    const std::uint8_t expected[6 * 3 * 3] = {
        0,   7,   14,  42,  49,  56,  63,  70,  77,  63,  70,  77,  63,  70,  77,  84,  91,  98,
        126, 133, 140, 168, 175, 182, 189, 196, 203, 189, 196, 203, 189, 196, 203, 210, 217, 224,
        126, 133, 140, 168, 175, 182, 189, 196, 203, 189, 196, 203, 189, 196, 203, 210, 217, 224};
    EXPECT_EQ(lumenfold_test::read_file(folder / "sphericalimage.ppm"),
              "P6\n6 3\n255\n" + std::string(std::begin(expected), std::end(expected)));
}

TEST(Lensdome, CoordinatePictureShowsWhereEachRayLooks) {
    const fs::path folder = lumenfold_test::make_scratch_folder("lensdome_coordinates");
    ASSERT_TRUE(lumenfold_test::write_coordinate_picture(folder / "normal120deg.ppm", 512, 512));
    const auto run = run_program("lensdome", folder);
    EXPECT_EQ(run.exit_status, 0);

    // 30° off the axis X = f tan 30° ≈ 85.33; 30° down on column 384 the vertical offset is
    // √(X² + f²) tan 30° ≈ 98.53, so rows of constant latitude bend away from the camera's rows.
    lumenfold_test::expect_landmarks(folder / "sphericalimage.ppm", 512, 512,
                                     {
                                         {"the centre", 256, 256, {256, 256}},
                                         {"30° right", 384, 256, {341, 256}},
                                         {"30° left, truncated toward zero", 128, 256, {171, 256}},
                                         {"30° down", 256, 384, {256, 341}},
                                         {"30° right and down", 384, 384, {341, 354}},
                                         {"the top edge", 256, 0, {256, 0}},
                                         {"a corner, beyond the picture", 0, 0, black},
                                         {"the opposite corner", 511, 511, black},
                                     });
}

// An empty picture gives a result of the same size with no pixels: its header alone.
TEST(Lensdome, EmptyPictureGivesAnEmptyResult) {
    for (const auto& empty : lumenfold_test::runs_on_empty_pictures("lensdome", "normal120deg.ppm",
                                                                    {}, "sphericalimage.ppm")) {
        SCOPED_TRACE(lumenfold_test::size_text(empty.shape));
        EXPECT_EQ(empty.output, lumenfold_test::ppm_header(empty.shape.width, empty.shape.height));
    }
}

}  // namespace
