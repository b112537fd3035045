#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "demo/ppm.hpp"
#include "flood_fill.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string expected_out = banner +
                                 "Area Flood Filling Demo Using a Queue\n\n"
                                 "Loading image fillex.ppm\n"
                                 "Press Return key\n";

std::string ppm_file(const std::uint8_t* pixels, int width, int height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" +
           std::string(pixels, pixels + width * 3 * height);
}

TEST(Seedspread, FillsTheSeedAreaOfTheSamplePictureRed) {
    const fs::path folder = lumenfold_test::make_scratch_folder("seedspread_sample");
    lumenfold_test::write_sample_pictures(folder, "fillex.ppm");

    const auto run = run_program("seedspread", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");

    int width = 0;
    int height = 0;
    const auto pixels = demo::read_ppm((folder / "fillex.ppm").c_str(), width, height);
    ASSERT_NE(pixels, nullptr);
    ASSERT_GE(width, 271);
    ASSERT_GE(height, 148);
    const std::uint8_t* seed = &pixels[(147 * width + 270) * 3];
    ASSERT_EQ(seed[0] & seed[1] & seed[2], 255) << "the seed of the sample picture is white";

    seedspread::flood_fill(pixels.get(), width, height, 270, 147, {255, 255, 255}, {255, 0, 0});
    EXPECT_EQ(lumenfold_test::read_file(folder / "floodfill-result.ppm"),
              ppm_file(pixels.get(), width, height));

    // What the sample is drawn to show (see its painter): the fill reaches the border of its
    // area and stops at the outlines, the corner-joined room, the (255, 255, 254) patch and the
    // other areas keep their colour.
    struct Fact {
        const char* what;
        int x, y;
        std::uint8_t red, green, blue;
    };
    const Fact facts[] = {
        {"seed", 270, 147, 255, 0, 0},
        {"bottom right corner of the picture", 399, 299, 255, 0, 0},
        {"wall down the middle", 181, 200, 0, 0, 0},
        {"inside the corner-joined room", 220, 120, 255, 255, 255},
        {"crack pixel joined only at its corner", 244, 134, 255, 255, 255},
        {"nearly white patch", 355, 125, 255, 255, 254},
        {"inside the ring", 320, 230, 255, 255, 255},
        {"left area", 10, 10, 255, 255, 255},
    };
    int out_width = 0;
    int out_height = 0;
    const auto out =
        demo::read_ppm((folder / "floodfill-result.ppm").c_str(), out_width, out_height);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out_width, width);
    ASSERT_EQ(out_height, height);
    for (const Fact& f : facts) {
        const std::uint8_t* p = &out[(f.y * width + f.x) * 3];
        EXPECT_TRUE(p[0] == f.red && p[1] == f.green && p[2] == f.blue) << f.what;
    }
}

TEST(Seedspread, PictureTooSmallForTheSeedIsWrittenUnchanged) {
    const fs::path folder = lumenfold_test::make_scratch_folder("seedspread_small");
    const std::string small = "P6\n2 1\n255\n" + std::string(6, '\xff');
    lumenfold_test::write_file(folder / "fillex.ppm", small);
    const auto run = run_program("seedspread", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(lumenfold_test::read_file(folder / "floodfill-result.ppm"), small);
}

TEST(Seedspread, MissingOrBrokenInputWritesNothingAndFails) {
    struct Case {
        const char* what;
        const char* file;  // null: no input file at all
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"P5 picture", "P5\n1 1\n255\n\x01"}}) {
        const fs::path folder = lumenfold_test::make_scratch_folder("seedspread_bad_input");
        if (c.file) lumenfold_test::write_file(folder / "fillex.ppm", c.file);
        const auto run = run_program("seedspread", folder, "");
        EXPECT_EQ(run.exit_status, 1) << c.what;
        EXPECT_EQ(run.out, expected_out) << c.what;
        EXPECT_EQ(run.err, "Not P6 PPM file\n") << c.what;
        EXPECT_FALSE(fs::exists(folder / "floodfill-result.ppm")) << c.what;
    }
}

TEST(Seedspread, UnwritableOutputIsReported) {
    const fs::path folder = lumenfold_test::make_scratch_folder("seedspread_unwritable");
    lumenfold_test::write_sample_pictures(folder, "fillex.ppm");
    fs::create_directory(folder / "floodfill-result.ppm");
    const auto run = run_program("seedspread", folder);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "Cannot write floodfill-result.ppm\n");
}

}  // namespace
