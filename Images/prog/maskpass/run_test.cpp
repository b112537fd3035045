#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "demo/ppm.hpp"
#include "empty_pictures.hpp"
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
    ASSERT_EQ(file.size(), 15 + 512 * 3 * 384);
    EXPECT_EQ(file.substr(0, 15), "P6\n512 384\n255\n");
    const demo::ConstPictureView result(reinterpret_cast<const std::uint8_t*>(&file[15]), 512, 384);
    struct Landmark {
        const char* what;
        int x, y;
        std::array<int, 3> colour;
    };
    for (const Landmark& l : {
             Landmark{"top left corner: twice (40, 60, 150), clamped", 0, 0, {80, 120, 255}},
             Landmark{"right border: the gradient itself", 511, 200, {71, 122, 181}},
             Landmark{"bottom right corner", 511, 383, {198, 255, 255}},
             Landmark{"the gradient one step inside", 10, 10, {0, 1, 0}},
             Landmark{"inside the flat red disc", 120, 120, {0, 0, 0}},
             Landmark{"the disc's top row", 120, 51, {173, 0, 0}},
             Landmark{"the sky just above the disc", 120, 50, {0, 25, 117}},
             Landmark{"inside the shaded ball", 390, 110, {0, 0, 0}},
             Landmark{"a dark stripe", 250, 250, {0, 0, 0}},
             Landmark{"a light stripe", 251, 250, {255, 255, 255}},
         }) {
        const std::uint8_t* p = result.at(l.x, l.y);
        EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), l.colour) << l.what;
    }
    // The whole picture in two numbers: the sum of its pixel bytes and how many of them are 0.
    const std::string_view bytes = std::string_view(file).substr(15);
    auto add = [](long sum, char c) { return sum + static_cast<unsigned char>(c); };
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0L, add), 7406268);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\0'), 459277);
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

// An empty picture gives a result of the same size with no pixels: its header alone.
TEST(Maskpass, EmptyPictureGivesAnEmptyResult) {
    for (const auto& empty : lumenfold_test::runs_on_empty_pictures(
             "maskpass", "convolution-input.ppm", {}, "convolution-result.ppm")) {
        SCOPED_TRACE(lumenfold_test::size_text(empty.shape));
        EXPECT_EQ(empty.output, lumenfold_test::ppm_header(empty.shape.width, empty.shape.height));
    }
}

}  // namespace
