#include "voronoi.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "demo/ppm.hpp"
#include "demo/random.hpp"

namespace {

using demo::Point2;

// The labels of a size × size grid, one string a row, one digit a label.
std::vector<std::string> label_rows(const std::vector<Point2>& site_positions, int size) {
    std::vector<std::int16_t> labels(size * size, -1);
    nearestpaint::label_pixels(site_positions, size, labels.data());
    std::vector<std::string> rows(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) rows[y] += static_cast<char>('0' + labels[y * size + x]);
    }
    return rows;
}

TEST(Voronoi, PointDistanceIsEuclidean) {
    EXPECT_EQ(nearestpaint::point_distance({1, 2}, {4, 6}), 5);
    EXPECT_EQ(nearestpaint::point_distance({4, 6}, {1, 2}), 5);
    EXPECT_EQ(nearestpaint::point_distance({3, 3}, {3, 3}), 0);
    EXPECT_EQ(nearestpaint::squared_distance({1, 2}, {4, 6}), 25);
    EXPECT_EQ(nearestpaint::squared_distance({0, 0}, {799, 799}), 1276802);
}

TEST(Voronoi, EqualSquaredDistancesTieToTheLowestIndex) {
    // From (0, 0), site 0 at (5, 5) is √50 ≈ 7.0711 away and site 1 at (1, 7) also √50, a tie;
    // site 2 at (7, 1) ties too, and (0, 7) at 7 is nearer by 0.07: the squares 50, 50, 50, 49.
    const std::vector<std::string> rows = label_rows({{5, 5}, {1, 7}, {7, 1}, {0, 7}}, 1);
    EXPECT_EQ(rows, std::vector<std::string>{"3"});
    EXPECT_EQ(label_rows({{5, 5}, {1, 7}, {7, 1}}, 1), std::vector<std::string>{"0"});
}

TEST(Voronoi, SitesAsFarAsTheLabellingAllowsStillCompareExactly) {
    // 32767 columns and rows from pixel (0, 0): the square 2 × 32767² = 2147352578 is the largest
    // the labelling takes; the site one row nearer is 65533 less.
    EXPECT_EQ(label_rows({{32767, 32767}, {32767, 32766}}, 1), std::vector<std::string>{"1"});
    EXPECT_EQ(label_rows({{32767, 32766}, {32767, 32767}}, 1), std::vector<std::string>{"0"});
    EXPECT_EQ(label_rows({{32767, 32767}}, 1), std::vector<std::string>{"0"});
    EXPECT_EQ(label_rows({{32767, 0}, {0, 32767}}, 1), std::vector<std::string>{"0"});
}

TEST(Voronoi, PixelsHalfwayBetweenSitesTakeTheLowerIndex) {
    // Column 2 of a 5-wide grid lies halfway between columns 0 and 4.
    const std::vector<std::string> left_first(5, "00011");
    EXPECT_EQ(label_rows({{0, 2}, {4, 2}}, 5), left_first);
    const std::vector<std::string> right_first(5, "11000");
    EXPECT_EQ(label_rows({{4, 2}, {0, 2}}, 5), right_first);
}

TEST(Voronoi, ASecondSiteAtTheSamePositionNeverWins) {
    const std::vector<std::string> expected(4, "0022");
    EXPECT_EQ(label_rows({{0, 1}, {0, 1}, {3, 1}}, 4), expected);
}

TEST(Voronoi, BordersLieAboveAndLeftOfCellBoundariesAndTheLastThreeLinesAreBlack) {
    // Two sites on a 10 × 10 grid: columns 0 to 4 belong to the left one, 5 to 9 to the right.
    const nearestpaint::Sites sites = {{{2, 5}, {7, 5}}, {100, 200}, {0, 0}, {0, 0}};
    std::vector<std::int16_t> labels(100);
    nearestpaint::label_pixels(sites.site_positions, 10, labels.data());
    std::vector<std::uint8_t> pixels(300, 77);
    nearestpaint::colour_cells(sites, 10, labels.data(), pixels.data());
    const demo::ConstPictureView picture(pixels.data(), 10, 10);

    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x < 10; ++x) {
            const std::uint8_t* p = picture.at(x, y);
            ASSERT_EQ(p[1], 0);
            ASSERT_EQ(p[2], 0);
            row += p[0] == 100 ? 'L' : p[0] == 200 ? 'R' : p[0] == 0 ? '.' : '?';
        }
        EXPECT_EQ(row, y < 7 ? "LL...RR..." : "..........") << "row " << y;
    }
}

TEST(Voronoi, SiteMarksAreSevenBySevenBlackSquaresClippedToThePicture) {
    const std::vector<Point2> site_positions = {{4, 3}, {9, 0}};
    std::vector<std::uint8_t> pixels(12 * 12 * 3, 9);
    nearestpaint::mark_sites(site_positions, 12, pixels.data());
    const demo::ConstPictureView picture(pixels.data(), 12, 12);
    for (int y = 0; y < 12; ++y) {
        std::string row;
        for (int x = 0; x < 12; ++x) {
            const std::uint8_t* p = picture.at(x, y);
            row += p[0] == 0 && p[1] == 0 && p[2] == 0 ? '#' : p[0] == 9 ? '.' : '?';
        }
        EXPECT_EQ(row, y <= 3   ? ".###########"
                       : y <= 6 ? ".#######...."
                                : "............")
            << "row " << y;
    }
}

TEST(Voronoi, EachSiteTakesFiveDrawsInOrder) {
    // After demo::srand(2005) the generator yields 6586, 29698, 23478, 14885, 12969, then 20570,
    // 22909, 28571, 20509, 24504, then 4213: x = 6586 mod 794 + 3 = 237, and so on.
    demo::srand(2005);
    const nearestpaint::Sites sites = nearestpaint::draw_sites(2, 800);
    ASSERT_EQ(sites.site_positions.size(), 2u);
    EXPECT_EQ(sites.site_positions[0].x, 237);
    EXPECT_EQ(sites.site_positions[0].y, 323);
    EXPECT_EQ(sites.site_positions[1].x, 723);
    EXPECT_EQ(sites.site_positions[1].y, 680);
    EXPECT_EQ(sites.site_red, (std::vector<std::uint8_t>{182, 155}));
    EXPECT_EQ(sites.site_green, (std::vector<std::uint8_t>{37, 29}));
    EXPECT_EQ(sites.site_blue, (std::vector<std::uint8_t>{169, 184}));
    EXPECT_EQ(demo::rand(), 4213) << "no further draws";
}

}  // namespace
