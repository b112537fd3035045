#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

    // Facts about the sample's result, read off it once: flat insides turn black, outlines and
    // texture stay, and the border pixels keep what their missing neighbours do not take away.
    const std::string file = lumenfold_test::read_file(folder / "convolution-result.ppm");
    const std::string header = "P6\n512 384\n255\n";
    ASSERT_EQ(file.size(), header.size() + 512 * 3 * 384);
    EXPECT_EQ(file.substr(0, header.size()), header);
    const demo::ConstPictureView result(
        reinterpret_cast<const std::uint8_t*>(file.data()) + header.size(), 512, 384);
    struct Landmark {
        const char* what;
        int x, y;
        int red, green, blue;
    };
    const Landmark landmarks[] = {
        {"top left corner: twice the gradient (40, 60, 150), blue clamped", 0, 0, 80, 120, 255},
        {"right border: the gradient itself", 511, 200, 71, 122, 181},
        {"bottom right corner", 511, 383, 198, 255, 255},
        {"the gradient one step inside", 10, 10, 0, 1, 0},
        {"inside the flat red disc", 120, 120, 0, 0, 0},
        {"the disc's top row", 120, 51, 173, 0, 0},
        {"the sky just above the disc", 120, 50, 0, 25, 117},
        {"inside the shaded ball", 390, 110, 0, 0, 0},
        {"a dark stripe", 250, 250, 0, 0, 0},
        {"a light stripe", 251, 250, 255, 255, 255},
    };
    for (const Landmark& l : landmarks) {
        const std::uint8_t* p = result.at(l.x, l.y);
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2]}), (std::vector<int>{l.red, l.green, l.blue}))
            << l.what;
    }
    // The whole picture in two numbers.
    long byte_sum = 0;
    int coloured_pixels = 0;
    for (int y = 0; y < 384; ++y) {
        for (int x = 0; x < 512; ++x) {
            const std::uint8_t* p = result.at(x, y);
            byte_sum += p[0] + p[1] + p[2];
            coloured_pixels += p[0] != 0 || p[1] != 0 || p[2] != 0;
        }
    }
    EXPECT_EQ(byte_sum, 7406268);
    EXPECT_EQ(coloured_pixels, 60692);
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

}  // namespace
