#include "voronoi.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

    for (int y = 0; y < 10; ++y) {
        std::string row;
        for (int x = 0; x < 10; ++x) {
            const std::uint8_t* p = &pixels[(y * 10 + x) * 3];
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
    for (int y = 0; y < 12; ++y) {
        std::string row;
        for (int x = 0; x < 12; ++x) {
            const std::uint8_t* p = &pixels[(y * 12 + x) * 3];
            row += p[0] == 0 && p[1] == 0 && p[2] == 0 ? '#' : p[0] == 9 ? '.' : '?';
        }
        EXPECT_EQ(row, y <= 3   ? ".###########"
                       : y <= 6 ? ".#######...."
                                : "............")
            << "row " << y;
    }
}

TEST(Voronoi, EachSiteTakesFiveDrawsInOrder) {
    // The generator written out: state × 214013 + 2531011, bits 16 to 30.
    std::uint32_t state = 2005;
    auto next = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 32767u);
    };
    demo::srand(2005);
    const nearestpaint::Sites sites = nearestpaint::draw_sites(2, 800);
    ASSERT_EQ(sites.site_positions.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sites.site_positions[i].x, next() % 794 + 3);
        EXPECT_EQ(sites.site_positions[i].y, next() % 794 + 3);
        EXPECT_EQ(sites.site_red[i], next() % 256);
        EXPECT_EQ(sites.site_green[i], next() % 256);
        EXPECT_EQ(sites.site_blue[i], next() % 256);
    }
    EXPECT_EQ(demo::rand(), next()) << "no further draws";
}

}  // namespace
