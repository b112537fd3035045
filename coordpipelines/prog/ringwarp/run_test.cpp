#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>

#include "coordinate_picture.hpp"
#include "demo/address_sanitizer.hpp"
#include "demo/ppm.hpp"
#include "empty_pictures.hpp"
#include "log_polar.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::black;
using lumenfold_test::run_program;

const std::string expected_out =
    banner + ">Log-polar image converter utility program.\nPress Return key\n";

TEST(Ringwarp, TurnsTheSamplePictureIntoItsLogPolarForm) {
    const fs::path folder = lumenfold_test::make_scratch_folder("ringwarp_sample");
    lumenfold_test::write_sample_pictures(folder, "cambridge512.ppm");

    const auto run = run_program("ringwarp", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");

    int width = 0;
    int height = 0;
    const auto input = demo::read_ppm((folder / "cambridge512.ppm").c_str(), width, height);
    ASSERT_NE(input, nullptr);
    const std::size_t bytes = demo::picture_bytes(512, 512);
    auto expected = std::make_unique<std::uint8_t[]>(bytes);
    ringwarp::log_polar(input.get(), width, height, expected.get());
    EXPECT_EQ(lumenfold_test::read_file(folder / "logpolar.ppm"),
              "P6\n512 512\n255\n" + std::string(expected.get(), expected.get() + bytes));
}

TEST(Ringwarp, CoordinatePictureShowsRingsAsRowsAndRaysAsColumns) {
    const fs::path folder = lumenfold_test::make_scratch_folder("ringwarp_coordinates");
    ASSERT_TRUE(lumenfold_test::write_coordinate_picture(folder / "cambridge512.ppm", 512, 512));
    const auto run = run_program("ringwarp", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    lumenfold_test::expect_landmarks(
        folder / "logpolar.ppm", 512, 512,
        {
            {"the pixel that is not mapped", 0, 0, black},
            {"θ = 0, radius 1", 256, 0, {257, 256}},
            {"θ = 0, radius 256^(511/512) ≈ 253.2", 256, 511, {509, 256}},
            {"θ = π/2, radius 128", 384, 448, {256, 384}},
            // sin(−3.14159265) ≈ −3.6e-9 puts the ray just above the centre row.
            {"θ = −π, radius 16", 0, 256, {240, 255}},
            {"θ = −π/2, radius 16", 128, 256, {256, 240}},
        });
}

TEST(Ringwarp, NonSquarePicture) {
    // 5 × 2: centre (2, 1) and ρmax = ln 2, so row 0 is the circle of radius 1 and row 1 that
    // of radius √2, at the angles −π, −0.6π, −0.2π, 0.2π and 0.6π of the five columns.
    const fs::path folder = lumenfold_test::make_scratch_folder("ringwarp_wide");
    const std::uint8_t pixels[5 * 3 * 2] = {9, 9, 9, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5,  5,  5,
                                            4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 10, 13, 10};
    ASSERT_TRUE(demo::write_ppm(pixels, 5, 2, (folder / "cambridge512.ppm").c_str()));
    const auto run = run_program("ringwarp", folder);
    EXPECT_EQ(run.exit_status, 0);
    // Row 0: unmapped, then input pixels (1, 0), (2, 0), (2, 1), (1, 1). Row 1: (0, 0), above
    // the picture, (3, 0), (3, 1), below the picture.
    const std::uint8_t expected[5 * 3 * 2] = {0, 0, 0, 8, 8, 8, 7, 7, 7, 2, 2, 2, 3, 3, 3,
                                              9, 9, 9, 0, 0, 0, 6, 6, 6, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(lumenfold_test::read_file(folder / "logpolar.ppm"),
              "P6\n5 2\n255\n" + std::string(std::begin(expected), std::end(expected)));
}

// An empty picture gives a result of the same size with no pixels: its header alone.
TEST(Ringwarp, EmptyPictureGivesAnEmptyResult) {
    for (const auto& empty : lumenfold_test::runs_on_empty_pictures("ringwarp", "cambridge512.ppm",
                                                                    {}, "logpolar.ppm")) {
        SCOPED_TRACE(lumenfold_test::size_text(empty.shape));
        EXPECT_EQ(empty.output, lumenfold_test::ppm_header(empty.shape.width, empty.shape.height));
    }
}

// A picture the reader can hold (18918 x 18918, 1.07 GB, from a 19-byte file) whose result
// finds no room beside it in a 1.5 GB address space: ringwarp ends there with one line and
// status 1, and writes nothing.
TEST(Ringwarp, ResultWithNoRoomEndsItWithOneLine) {
    if (DEMO_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer reserves more than the limit";
    const fs::path folder = lumenfold_test::make_scratch_folder("ringwarp_result_no_room");
    lumenfold_test::write_file(folder / "cambridge512.ppm", "P6\n18918 18918\n255\n");
    const auto run = lumenfold_test::run_in_little_memory("ringwarp", folder, 1500000);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, banner + ">Log-polar image converter utility program.\n");
    EXPECT_EQ(run.err,
              "cambridge512.ppm: 0 of 1073672172 pixel bytes; the rest is black\n"
              "Not enough memory\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
