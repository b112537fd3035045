/*
 * Checks the built-in homography and the blending rule on small pictures made in memory. The
 * homography is tested alone through its point pairs and the origin, then used for single-pixel
 * blends at the edge of the first picture. The remaining tests replace it with plain translations,
 * so that the expected pixels can be worked out by hand. Output buffers in the averaging and
 * placement tests start with a value that no case expects, which exposes a pixel that blend failed
 * to write.
 */
#include "homography_blend.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using demo::Matrix3;

std::vector<std::uint8_t> uniform_picture(int width, int height, std::uint8_t value) {
    return std::vector<std::uint8_t>(demo::picture_bytes(width, height), value);
}

// Entries run row by row, so the offsets sit at the ends of the first two rows. The last row 0, 0,
// 1 keeps w at 1, and the division in blend changes nothing.
Matrix3 translation(double dx, double dy) {
    return {1, 0, dx, 0, 1, dy, 0, 0, 1};
}

TEST(HomographyBlend, CorrespondencesAndTheOriginMapIntoTheFirstPicture) {
    const Matrix3 h = twinpane::blend_homography();
    EXPECT_EQ(h[8], 1);
    for (int k = 0; k < 4; ++k) {
        int col = 0;
        int row = 0;
        // apply_homography yields whole pixel positions, so small estimation errors vanish in the
        // rounding and the exact comparisons below hold.
        demo::apply_homography(h, twinpane::from[k].x, twinpane::from[k].y, col, row);
        EXPECT_EQ(col, twinpane::to[k].x) << "point " << k;
        EXPECT_EQ(row, twinpane::to[k].y) << "point " << k;
    }
    int col = 0;
    int row = 0;
    demo::apply_homography(h, 0, 0, col, row);
    EXPECT_EQ(col, 468);
    EXPECT_EQ(row, 17);
}

TEST(HomographyBlend, AveragesRoundDown) {
    // Output (0, 0) maps to (468, 17): inside a 469 × 18 first picture, outside a 468-wide one.
    struct Case {
        std::uint8_t first, second, blended;
    };
    // The sum has to be formed in a type wider than a byte: 255 + 255 = 510 halves to 255, whereas
    // a sum wrapped to 254 would give 127. The odd sums 255, 1 and 301 show the rounding down.
    for (const Case& c : {Case{255, 0, 127}, Case{255, 255, 255}, Case{1, 0, 0}, Case{0, 1, 0},
                          Case{200, 101, 150}}) {
        const auto second = uniform_picture(1, 1, c.second);
        std::uint8_t out[3] = {7, 7, 7};
        const auto first = uniform_picture(469, 18, c.first);
        twinpane::blend({first.data(), 469, 18}, {second.data(), 1, 1},
                        twinpane::blend_homography(), out);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(out[k], c.blended) << int{c.first} << "+" << int{c.second};

        // With rounding added, the column is about 468.86, which is below 469 but not below 468.
        // One column less in the first picture therefore leaves the second picture's value alone.
        const auto narrow = uniform_picture(468, 18, c.first);
        twinpane::blend({narrow.data(), 468, 18}, {second.data(), 1, 1},
                        twinpane::blend_homography(), out);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k], c.second);
    }
}

TEST(HomographyBlend, BlendsOnlyInsideTheFirstPictureLeavingOutItsFirstRowAndColumn) {
    // The first picture's pixel (x, y) holds 2 (10 y + x) and the second is black, so a blended
    // output pixel reads 10 y + x of the first-picture pixel it met, and an unblended one reads 0.
    struct Case {
        const char* what;
        int first_width, first_height, second_width, second_height;
        Matrix3 h;
        std::vector<int> expected;  // rows of the second picture's size
    };
    // In the shifted case with the larger first picture, output (0, 0) meets (2, 1) and reads 10 ×
    // 1 + 2 = 12. An expected 0 marks a pixel that must stay unblended; the first picture's own
    // pixel (0, 0) also holds 0, so the neighbouring values show where the border lies.
    const Case cases[] = {
        {"same size, identity", 3, 2, 3, 2, translation(0, 0), {0, 0, 0, 0, 11, 12}},
        {"larger first, shifted", 5, 4, 3, 2, translation(2, 1), {12, 13, 14, 22, 23, 24}},
        {"shifted past the first's right edge",
         4,
         2,
         3,
         2,
         translation(1, 0),
         {0, 0, 0, 11, 12, 13}},
        {"shifted past the first's last row",
         4,
         3,
         2,
         3,
         translation(1, 1),
         {11, 12, 21, 22, 0, 0}},
        {"smaller first", 2, 2, 4, 3, translation(0, 0), {0, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0}},
        // Positions j + 1 and i + 0.25 after rounding: column 3 is just beyond the first
        // picture, row 0.25 truncates to the row that is left out.
        {"half-pixel shifts onto both far edges",
         3,
         2,
         3,
         2,
         translation(0.5, -0.25),
         {0, 0, 0, 11, 12, 0}},
        // Positions j − 0.75: −0.75 and 0.25 both truncate toward zero, to column 0.
        {"negative positions truncate toward zero",
         3,
         2,
         3,
         2,
         translation(-1.25, 1),
         {0, 0, 11, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> first = uniform_picture(c.first_width, c.first_height, 0);
        const demo::PictureView first_view{first.data(), c.first_width, c.first_height};
        for (int y = 0; y < c.first_height; ++y) {
            for (int x = 0; x < c.first_width; ++x) {
                std::uint8_t* p = first_view.at(x, y);
                // The factor 2 cancels the halving against black. The largest value here, 2 × (10
                // × 3 + 4) = 68, fits a byte.
                p[0] = p[1] = p[2] = static_cast<std::uint8_t>(2 * (10 * y + x));
            }
        }
        const auto second = uniform_picture(c.second_width, c.second_height, 0);
        std::vector<std::uint8_t> out = uniform_picture(c.second_width, c.second_height, 99);
        twinpane::blend({first.data(), c.first_width, c.first_height},
                        {second.data(), c.second_width, c.second_height}, c.h, out.data());
        std::vector<int> seen;
        for (std::size_t k = 0; k < out.size(); k += 3) {
            // Only the first channel is kept for the comparison below, so the other two must be
            // shown equal to it here.
            EXPECT_TRUE(out[k] == out[k + 1] && out[k] == out[k + 2]) << c.what;
            seen.push_back(out[k]);
        }
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

TEST(HomographyBlend, UnblendedPixelsAreTheSecondPicturesOwn) {
    // Identity on 2 × 2: only pixel (1, 1) blends; the others copy the second picture unchanged.
    const std::uint8_t first[12] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 100, 50, 0};
    const std::uint8_t second[12] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 13, 255, 1};
    std::uint8_t out[12] = {};
    twinpane::blend({first, 2, 2}, {second, 2, 2}, translation(0, 0), out);
    // The last pixel averages channel by channel: (100 + 13) / 2 = 56, (50 + 255) / 2 = 152 and (0
    // + 1) / 2 = 0. Had the first pixel blended as well, its leading 1 would have become (9 + 1) /
    // 2 = 5.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 10, 56, 152, 0};
    EXPECT_EQ(std::vector<int>(std::begin(out), std::end(out)), expected);
}

}  // namespace
