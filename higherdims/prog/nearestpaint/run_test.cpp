/*
 * Runs the whole program once in a scratch folder and checks its exit status, its console text and
 * the picture it leaves there. The picture is checked from the outside in: file size, header,
 * chosen pixels, then totals over all its bytes. The expected values hold only for the program's
 * fixed seed, picture size, number of sites and order of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <string_view>

#include "demo/ppm.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string expected_out = banner +
                                 "Compute a Voronoi diagram image by sampling at regular "
                                 "positions.\nBe patient!\nCompleted!\nPress Return key\n";
// These 15 bytes also fix where the pixels start, so the complete file is 15 + 1920000 = 1920015
// bytes.
const std::string header = "P6\n800 800\n255\n";

TEST(Nearestpaint, WritesTheVoronoiPictureOfItsThirtySites) {
    const fs::path folder = lumenfold_test::make_scratch_folder("nearestpaint_run");
    const auto run = run_program("nearestpaint", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");

    const std::string file = lumenfold_test::read_file(folder / "nearestpaint.ppm");
    // Must stop the test on a mismatch: the view below reads 800 × 800 pixels straight from this
    // string's memory and cannot tell if it is shorter.
    ASSERT_EQ(file.size(), header.size() + 800 * 800 * 3);
    EXPECT_EQ(file.substr(0, header.size()), header);
    const demo::ConstPictureView picture(
        reinterpret_cast<const std::uint8_t*>(&file[header.size()]), 800, 800);
    auto colour = [&](int x, int y) {
        const std::uint8_t* p = picture.at(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    constexpr std::array<int, 3> black = {0, 0, 0};

    // The thirty sites of seed 2005 (the generator's first draws 6586 and 29698 give the first
    // at 6586 mod 794 + 3 = 237 and 29698 mod 794 + 3 = 323): each is the centre of a black
    // 7 × 7 mark.
    const int sites[30][2] = {{237, 323}, {723, 680}, {246, 645}, {38, 384},  {265, 758},
                              {782, 25},  {567, 419}, {154, 742}, {366, 547}, {79, 619},
                              {151, 573}, {224, 777}, {127, 10},  {351, 566}, {696, 601},
                              {638, 684}, {595, 225}, {740, 451}, {767, 504}, {668, 289},
                              {709, 750}, {204, 522}, {199, 276}, {151, 489}, {777, 410},
                              {430, 558}, {423, 527}, {346, 599}, {303, 420}, {430, 204}};
    for (const auto& [x, y] : sites) {
        EXPECT_EQ(colour(x, y), black) << x << "," << y;
        // The lower right corner of the mark, three pixels out from its centre both ways.
        EXPECT_EQ(colour(x + 3, y + 3), black) << x << "," << y;
    }
    // Just beyond the first three marks, their cells' colours.
    EXPECT_EQ(colour(241, 323), (std::array<int, 3>{182, 37, 169}));
    // Four rows below the centre at 680, one past the mark. The red byte is the site's third draw,
    // 28571 mod 256 = 155.
    EXPECT_EQ(colour(723, 684), (std::array<int, 3>{155, 29, 184}));
    EXPECT_EQ(colour(242, 645), (std::array<int, 3>{212, 113, 239}));
    EXPECT_EQ(colour(799, 799), black) << "the last rows get no colour";

    // The whole picture in two numbers: the sum of its pixel bytes and how many of them are 0.
    const std::string_view bytes = std::string_view(file).substr(header.size());
    // char may be signed, and a byte of 200 would then add -56.
    auto add = [](long sum, char c) { return sum + static_cast<unsigned char>(c); };
    // The sum is at most 1920000 × 255 = 489600000, which fits even a 32-bit long.
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0L, add), 252038705);
    // Counts bytes, not pixels: a black pixel adds three, and a coloured one adds one for each
    // channel at 0. Neither total notices bytes that change places, which is why single pixels are
    // checked above.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\0'), 88701);
}

}  // namespace
