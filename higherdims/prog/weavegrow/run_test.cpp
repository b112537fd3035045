#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "demo/ppm.hpp"
#include "demo/random.hpp"
#include "program_run.hpp"
#include "texture_synthesis.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string expected_out = banner +
                                 "I am creating 4 times larger texture now... Wait a bit please.\n"
                                 "Press Return key\n";

std::string ppm_file(const demo::RgbImage& picture) {
    return "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) +
           "\n255\n" +
           std::string(picture.pixels.get(),
                       picture.pixels.get() + picture.width * 3 * picture.height);
}

TEST(Weavegrow, GrowsTheSampleTextureToTwiceItsSides) {
    const fs::path folder = lumenfold_test::make_scratch_folder("weavegrow_sample");
    lumenfold_test::write_sample_pictures(folder, "texturesynthesis-input.ppm");

    const auto run = run_program("weavegrow", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");

    const demo::RgbImage input((folder / "texturesynthesis-input.ppm").c_str());
    ASSERT_TRUE(input.loaded());
    demo::RgbImage expected(2 * input.width, 2 * input.height);
    demo::srand(2005);
    weavegrow::fill_with_noise(expected);
    weavegrow::synthesize_texture(input, expected, 2);
    EXPECT_EQ(lumenfold_test::read_file(folder / "texturesynthesis-output.ppm"),
              ppm_file(expected));
}

TEST(Weavegrow, WrongMagicIsOnlyAWarning) {
    // A 5 × 3 picture has one sample, at (2, 2): the whole 10 × 6 output takes its colour.
    const fs::path folder = lumenfold_test::make_scratch_folder("weavegrow_wrong_magic");
    std::string pixels;
    for (int k = 0; k < 15; ++k) pixels += {static_cast<char>(k), 'g', 'b'};
    lumenfold_test::write_file(folder / "texturesynthesis-input.ppm", "P5\n5 3\n255\n" + pixels);

    const auto run = run_program("weavegrow", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err,
              "Not P6 PPM file\ntexturesynthesis-input.ppm: starts with P5, not P6 (convert it to "
              "binary PPM)\n");

    std::string expected_pixels;
    for (int k = 0; k < 60; ++k) expected_pixels += {static_cast<char>(2 * 5 + 2), 'g', 'b'};
    EXPECT_EQ(lumenfold_test::read_file(folder / "texturesynthesis-output.ppm"),
              "P6\n10 6\n255\n" + expected_pixels);
}

}  // namespace
