#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "convolution.hpp"
#include "demo/ppm.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string expected_out =
    banner + "Convolving an input image with a kernel.\nPress Return key\n";

TEST(Maskpass, FiltersTheSamplePicture) {
    const fs::path folder = lumenfold_test::make_scratch_folder("maskpass_sample");
    lumenfold_test::write_sample_pictures(folder, "convolution-input.ppm");

    const auto run = run_program("maskpass", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");

    int width = 0;
    int height = 0;
    const auto input = demo::read_ppm((folder / "convolution-input.ppm").c_str(), width, height);
    ASSERT_NE(input, nullptr);
    std::vector<std::uint8_t> expected(static_cast<std::size_t>(width) * 3 * height);
    maskpass::convolve(input.get(), width, height, expected.data(), maskpass::edge_kernel());
    EXPECT_TRUE(lumenfold_test::read_file(folder / "convolution-result.ppm") ==
                "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" +
                    std::string(expected.begin(), expected.end()))
        << "convolution-result.ppm differs";
}

TEST(Maskpass, UniformPictureEndToEnd) {
    // 3 × 2 of value 50: every pixel is on the border; the four corners miss two neighbours
    // (2 × 50), the middle column misses one (50).
    const fs::path folder = lumenfold_test::make_scratch_folder("maskpass_uniform");
    const std::vector<std::uint8_t> pixels(3 * 3 * 2, 50);
    ASSERT_TRUE(demo::write_ppm(pixels.data(), 3, 2, (folder / "convolution-input.ppm").c_str()));
    const auto run = run_program("maskpass", folder);
    EXPECT_EQ(run.exit_status, 0);
    const std::string row =
        std::string(3, '\x64') + std::string(3, '\x32') + std::string(3, '\x64');
    EXPECT_EQ(lumenfold_test::read_file(folder / "convolution-result.ppm"),
              "P6\n3 2\n255\n" + row + row);
}

TEST(Maskpass, MissingOrBrokenInputWritesNothingAndFails) {
    struct Case {
        const char* what;
        const char* file;  // null: no input file at all
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"P3 picture", "P3\n1 1\n255\n0 0 0\n"},
                          Case{"comment in header", "P6\n# made by hand\n1 1\n255\nabc"},
                          Case{"negative size", "P6\n-4 4\n255\n"}}) {
        const fs::path folder = lumenfold_test::make_scratch_folder("maskpass_bad_input");
        if (c.file) lumenfold_test::write_file(folder / "convolution-input.ppm", c.file);
        const auto run = run_program("maskpass", folder, "");
        EXPECT_EQ(run.exit_status, 1) << c.what;
        EXPECT_EQ(run.out, expected_out) << c.what;
        EXPECT_EQ(run.err, "Not P6 PPM file\n") << c.what;
        EXPECT_FALSE(fs::exists(folder / "convolution-result.ppm")) << c.what;
    }
}

TEST(Maskpass, UnwritableOutputIsReported) {
    const fs::path folder = lumenfold_test::make_scratch_folder("maskpass_unwritable");
    lumenfold_test::write_sample_pictures(folder, "convolution-input.ppm");
    fs::create_directory(folder / "convolution-result.ppm");
    const auto run = run_program("maskpass", folder);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "Cannot write convolution-result.ppm\n");
}

}  // namespace
