#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/ppm.hpp"
#include "program_run.hpp"
#include "spherical_image.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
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
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * 3 * height);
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
    EXPECT_EQ(lumenfold_test::read_file(folder / "sphericalimage.ppm"), expected_output(folder));
}

}  // namespace
