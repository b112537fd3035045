/*
 * Prepares an input picture in a scratch folder, runs the weavegrow program there, then checks the
 * exit status, both output streams and the picture written. Standard output is the same on success
 * and on refusal; the status, the error stream and the presence of an output file tell them apart.
 * The cases go from a full sample, through sizes that must be refused and a header with the wrong
 * magic, to pictures with no pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "demo/ppm.hpp"
#include "empty_pictures.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

// main prints these lines whether it grows the texture or refuses it, since refusals go to the
// error stream, so one text serves both outcomes.
const std::string expected_out = banner +
                                 "I am creating 4 times larger texture now... Wait a bit please.\n"
                                 "Press Return key\n";

TEST(Weavegrow, GrowsTheSampleTextureToTwiceItsSides) {
    const fs::path folder = lumenfold_test::make_scratch_folder("weavegrow_sample");
    lumenfold_test::write_sample_pictures(folder, "texturesynthesis-input.ppm");

    const auto run = run_program("weavegrow", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    // An empty error stream also means that ProgressReport stayed silent, as it does when it puts
    // the whole scan at under ten seconds.
    EXPECT_EQ(run.err, "");

    // Facts about the result, read off it once: 128 × 128, every pixel a colour of the sample,
    // a few landmark pixels and the sum of all bytes.
    const demo::RgbImage input((folder / "texturesynthesis-input.ppm").c_str());
    const demo::RgbImage output((folder / "texturesynthesis-output.ppm").c_str());
    ASSERT_TRUE(input.loaded());
    ASSERT_TRUE(output.loaded());
    ASSERT_EQ(output.width, 128);
    ASSERT_EQ(output.height, 128);
    // Widening the bytes to int makes a failed comparison print numbers rather than characters,
    // and std::array brings the ordering that std::set needs.
    auto colour = [](demo::ConstPictureView picture, int x, int y) {
        const std::uint8_t* p = picture.at(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    std::set<std::array<int, 3>> sample_colours;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) sample_colours.insert(colour(input.view(), x, y));
    }
    // The sum is at most 128 × 128 × 3 × 255 = 12533760, which fits even a 32-bit long.
    long byte_sum = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const std::array<int, 3> c = colour(output.view(), x, y);
            // Output pixels are copied from the sample, so a colour outside the set would be noise
            // left in place. This check says nothing of where a colour landed; the landmark pixels
            // below do that.
            EXPECT_TRUE(sample_colours.contains(c)) << x << "," << y;
            byte_sum += c[0] + c[1] + c[2];
        }
    }
    EXPECT_EQ(byte_sum, 5907675);
    EXPECT_EQ(colour(output.view(), 0, 0), (std::array<int, 3>{218, 95, 70}));
    EXPECT_EQ(colour(output.view(), 127, 0), (std::array<int, 3>{153, 64, 41}));
    EXPECT_EQ(colour(output.view(), 0, 127), (std::array<int, 3>{201, 197, 185})) << "mortar";
    EXPECT_EQ(colour(output.view(), 127, 127), (std::array<int, 3>{78, 29, 12})) << "a dark brick";
}

TEST(Weavegrow, TextureTooLargeToGrowIsRefusedBeforeAnyWork) {
    // Twice 2^30 is no int: the output header would read P6 -2147483648 0. The sample has no
    // pixel bytes, so the reader needs none either. A wrong magic is still only a warning.
    struct Case {
        const char* file;
        const char* err;
    };
    // The zero-sided sizes fail grown_size_fits, as 2 × 2^30 is one more than the largest int. The
    // two squares pass it and are stopped by main's 1 GiB budget: 2000 × 2000 has 1998 × 1996
    // samples of 640 bytes plus 60000000 bytes of pictures, about 2.6 GB.
    const Case cases[] = {
        {"P6\n1073741824 0\n255\n",
         "texturesynthesis-input.ppm: 1073741824 x 0 is a picture with no pixels\n"
         "texture too large to synthesize: 1073741824 x 0\n"},
        {"P6\n0 1073741824\n255\n",
         "texturesynthesis-input.ppm: 0 x 1073741824 is a picture with no pixels\n"
         "texture too large to synthesize: 0 x 1073741824\n"},
        // Within the picture size limit, but their search index would take 10 GB and 2.5 GB.
        {"P6\n4000 4000\n255\n",
         "texturesynthesis-input.ppm: 0 of 48000000 pixel bytes; the rest is black\n"
         "texture too large to synthesize: 4000 x 4000\n"},
        {"P6\n2000 2000\n255\n",
         "texturesynthesis-input.ppm: 0 of 12000000 pixel bytes; the rest is black\n"
         "texture too large to synthesize: 2000 x 2000\n"},
        {"P5\n1073741824 0\n255\n",
         "Not P6 PPM file\n"
         "texturesynthesis-input.ppm: starts with P5, not P6 (convert it to binary PPM)\n"
         "texturesynthesis-input.ppm: 1073741824 x 0 is a picture with no pixels\n"
         "texture too large to synthesize: 1073741824 x 0\n"},
    };
    for (const Case& c : cases) {
        const fs::path folder = lumenfold_test::make_scratch_folder("weavegrow_too_large");
        lumenfold_test::write_file(folder / "texturesynthesis-input.ppm", c.file);
        const auto run = run_program("weavegrow", folder);
        EXPECT_EQ(run.exit_status, 1) << c.file;
        EXPECT_EQ(run.out, expected_out) << c.file;
        // The reader's lines come first because main loads the picture before it checks the size.
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(fs::exists(folder / "texturesynthesis-output.ppm")) << c.file;
    }
}

TEST(Weavegrow, WrongMagicIsOnlyAWarning) {
    // A 5 × 3 picture has one sample, at (2, 2): the whole 10 × 6 output takes its colour.
    const fs::path folder = lumenfold_test::make_scratch_folder("weavegrow_wrong_magic");
    std::string pixels;
    // The red byte is the pixel's index in row order, so the output shows which pixel was copied.
    // Appending a list of characters keeps the zero byte of pixel 0, which would end a C string.
    for (int k = 0; k < 15; ++k) pixels += {static_cast<char>(k), 'g', 'b'};
    lumenfold_test::write_file(folder / "texturesynthesis-input.ppm", "P5\n5 3\n255\n" + pixels);

    const auto run = run_program("weavegrow", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err,
              "Not P6 PPM file\ntexturesynthesis-input.ppm: starts with P5, not P6 (convert it to "
              "binary PPM)\n");

    std::string expected_pixels;
    // Pixel (2, 2) has index 12 in rows of 5, so all 10 × 6 = 60 output pixels must have red 12,
    // whatever the noise was.
    for (int k = 0; k < 60; ++k) expected_pixels += {static_cast<char>(2 * 5 + 2), 'g', 'b'};
    EXPECT_EQ(lumenfold_test::read_file(folder / "texturesynthesis-output.ppm"),
              "P6\n10 6\n255\n" + expected_pixels);
}

// An empty picture gives a result of twice its sides with no pixels: its header alone.
TEST(Weavegrow, EmptyPictureGivesAnEmptyResult) {
    // A side of 0 is still 0 when doubled, so synthesize_texture returns before it builds an
    // index, and main still saves the output.
    for (const auto& empty : lumenfold_test::runs_on_empty_pictures(
             "weavegrow", "texturesynthesis-input.ppm", {}, "texturesynthesis-output.ppm")) {
        SCOPED_TRACE(lumenfold_test::size_text(empty.shape));
        EXPECT_EQ(empty.output,
                  lumenfold_test::ppm_header(2 * empty.shape.width, 2 * empty.shape.height));
    }
}

}  // namespace
