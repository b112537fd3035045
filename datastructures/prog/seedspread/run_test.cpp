/*
 * Runs the seedspread program in scratch folders and checks its exit status, its messages and the
 * picture it writes. The sample picture is probed at chosen points and by colour totals. All-white
 * pictures then test the sizes just below and exactly at the smallest one that holds the fixed
 * seed, and empty pictures must come out as a header alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "demo/ppm.hpp"
#include "empty_pictures.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

// Standard output is the same whether or not the seed fits, since the message about a picture that
// is too small goes to standard error.
const std::string expected_out = banner +
                                 "Area Flood Filling Demo Using a Queue\n\n"
                                 "Loading image fillex.ppm\n"
                                 "Press Return key\n";

TEST(Seedspread, FillsTheSeedAreaOfTheSamplePictureRed) {
    const fs::path folder = lumenfold_test::make_scratch_folder("seedspread_sample");
    lumenfold_test::write_sample_pictures(folder, "fillex.ppm");

    const auto run = run_program("seedspread", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");
    const demo::RgbImage input((folder / "fillex.ppm").c_str());
    ASSERT_TRUE(input.loaded());
    const std::uint8_t* seed = input.view().at(270, 147);
    // The bitwise and is 255 only if all three bytes are 255, so one check covers the three
    // channels.
    ASSERT_EQ(seed[0] & seed[1] & seed[2], 255) << "the seed of the sample picture is white";

    // What the sample is drawn to show (see its painter): the fill reaches the border of its
    // area and stops at the outlines, the corner-joined room, the (255, 255, 254) patch and the
    // other areas keep their colour.
    struct Fact {
        const char* what;
        int x, y;
        std::uint8_t red, green, blue;
    };
    // Only the first two points turn red. The others must keep their colour, and the patch at
    // (355, 125) is a single step of blue away from white.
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
    const std::string file = lumenfold_test::read_file(folder / "floodfill-result.ppm");
    const std::string header = "P6\n400 300\n255\n";
    // 15 header bytes and 400 × 3 × 300 = 360000 pixel bytes. The test stops here on a mismatch,
    // because the view below reads pixels up to that size.
    ASSERT_EQ(file.size(), header.size() + 400 * 3 * 300);
    EXPECT_EQ(file.substr(0, header.size()), header);
    const demo::ConstPictureView out(
        reinterpret_cast<const std::uint8_t*>(file.data()) + header.size(), 400, 300);
    for (const Fact& f : facts) {
        const std::uint8_t* p = out.at(f.x, f.y);
        EXPECT_TRUE(p[0] == f.red && p[1] == f.green && p[2] == f.blue) << f.what;
    }
    // How many pixels the fill painted, and how many white ones it left, counted once.
    int red_pixels = 0;
    int white_pixels = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            const std::uint8_t* p = out.at(x, y);
            // Each condition counts as 1 when true and 0 when false, so the sums are numbers of
            // pixels.
            red_pixels += p[0] == 255 && p[1] == 0 && p[2] == 0;
            white_pixels += p[0] == 255 && p[1] == 255 && p[2] == 255;
        }
    }
    // The totals catch a leak or a gap away from the eight points probed above. The other 120000 -
    // 37040 - 76222 = 6738 pixels are neither red nor white.
    EXPECT_EQ(red_pixels, 37040);
    EXPECT_EQ(white_pixels, 76222);
}

TEST(Seedspread, PictureTooSmallForTheSeedIsNamedAndWrittenUnchanged) {
    // All white, so that a seed inside would fill; the seed (270, 147) needs 271 x 148.
    struct Case {
        int width, height;
        const char* err;
    };
    // 270 x 148 is one column short and 271 x 147 is one row short, so each dimension is tested by
    // itself.
    const Case cases[] = {
        {2, 1,
         "fillex.ppm: 2 x 1 does not hold the seed pixel (270, 147); it needs at least "
         "271 x 148, and nothing is filled\n"},
        {270, 148,
         "fillex.ppm: 270 x 148 does not hold the seed pixel (270, 147); it needs at least "
         "271 x 148, and nothing is filled\n"},
        {271, 147,
         "fillex.ppm: 271 x 147 does not hold the seed pixel (270, 147); it needs at least "
         "271 x 148, and nothing is filled\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        const fs::path folder = lumenfold_test::make_scratch_folder("seedspread_small");
        const std::string small = "P6\n" + std::to_string(c.width) + " " +
                                  std::to_string(c.height) + "\n255\n" +
                                  std::string(demo::picture_bytes(c.width, c.height), '\xff');
        lumenfold_test::write_file(folder / "fillex.ppm", small);
        const auto run = run_program("seedspread", folder);
        // A seed outside the picture does not count as a failure: the program reports it, still
        // writes the picture and exits with 0.
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, expected_out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(lumenfold_test::read_file(folder / "floodfill-result.ppm"), small);
    }
}

// The seed (270, 147) is the bottom right pixel here, so the fill has to spread left and up over
// the whole picture. Its 271 × 148 = 40108 pixels are more than the queue's 40000 slots, so the
// run also takes the ring past its wrap and relies on removed entries making room.
TEST(Seedspread, SmallestPictureThatHoldsTheSeedIsFilledWithoutAWord) {
    const fs::path folder = lumenfold_test::make_scratch_folder("seedspread_smallest");
    lumenfold_test::write_file(folder / "fillex.ppm",
                               "P6\n271 148\n255\n" + std::string(271 * 3 * 148, '\xff'));
    const auto run = run_program("seedspread", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    std::string red;
    // The braced list appends three characters by count, which keeps the zero bytes; appending a
    // plain string literal would stop at the first of them.
    for (int k = 0; k < 271 * 148; ++k) red += {'\xff', '\0', '\0'};
    EXPECT_EQ(lumenfold_test::read_file(folder / "floodfill-result.ppm"),
              "P6\n271 148\n255\n" + red);
}

// An empty picture gives a result of the same size with no pixels: its header alone.
TEST(Seedspread, EmptyPictureGivesAnEmptyResult) {
    for (const auto& empty : lumenfold_test::runs_on_empty_pictures("seedspread", "fillex.ppm", {},
                                                                    "floodfill-result.ppm")) {
        SCOPED_TRACE(lumenfold_test::size_text(empty.shape));
        EXPECT_EQ(empty.output, lumenfold_test::ppm_header(empty.shape.width, empty.shape.height));
    }
}

}  // namespace
