/*
 * Checks the rectification with photographs whose pixels encode their own position, so an output
 * pixel can be read back as the place it was copied from. Known corners fix the homography, and a
 * full-size photograph then fixes the range of samples. Smaller photographs are compared with that
 * full-size result pixel by pixel, and an empty one must give black throughout.
 */
#include "rectify.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "coordinate_picture.hpp"
#include "demo/ppm.hpp"

namespace {

using lumenfold_test::black;
using lumenfold_test::coordinate_picture;
using lumenfold_test::Position;

class Rectified {
  public:
    // The buffer starts at 77 rather than 0, so a pixel that rectify left unwritten would not pass
    // for the black of an outside position.
    Rectified(int width, int height)
        : out_(demo::picture_bytes(planefront::output_width, planefront::output_height), 77) {
        const auto photo = coordinate_picture(width, height);
        planefront::rectify(photo.data(), width, height, planefront::rectifying_homography(),
                            out_.data());
    }
    Position sampled(int j, int i) const {
        return lumenfold_test::sampled_position(out_, planefront::output_width, j, i);
    }

  private:
    std::vector<std::uint8_t> out_;
};

TEST(Rectify, HomographySendsTheRectangleCornersToThePhotographCorners) {
    // The third column is the image of (0, 0), normalised so that the last entry is 1.
    const demo::Matrix3 h = planefront::rectifying_homography();
    EXPECT_NEAR(h[2], 455, 1e-9);
    EXPECT_NEAR(h[5], 806, 1e-9);
    EXPECT_EQ(h[8], 1);
    // Each rectangle corner lands on the pixel of its photograph corner.
    const auto from =
        planefront::rectangle_corners(planefront::output_width, planefront::output_height);
    for (int k = 0; k < 4; ++k) {
        int col = 0;
        int row = 0;
        // The result is a whole pixel, so the corners can be compared exactly although the matrix
        // entries above need a tolerance.
        demo::apply_homography(h, from[k].x, from[k].y, col, row);
        EXPECT_EQ(col, planefront::to[k].x) << "corner " << k;
        EXPECT_EQ(row, planefront::to[k].y) << "corner " << k;
    }
}

TEST(Rectify, FullSizePhotographIsSampledInsideTheSurface) {
    const Rectified result(803, 805);
    // Output row 0 is the rectangle's top edge: its first pixel is the upper-left corner.
    EXPECT_EQ(result.sampled(0, 0), (Position{440, 332}));
    // (299, 199) is rectangle point (299, 1), next to the lower-right corner (779, 537).
    EXPECT_EQ(result.sampled(299, 199), (Position{778, 536}));
    EXPECT_EQ(result.sampled(0, 199), (Position{455, 804}));  // (0, 1): (454.93, 803.96)

    int min_x = 1 << 20, max_x = -1, min_y = 1 << 20, max_y = -1;
    for (int i = 0; i < planefront::output_height; ++i) {
        for (int j = 0; j < planefront::output_width; ++j) {
            const Position p = result.sampled(j, i);
            // Stops at the first black pixel, before it could distort the extremes gathered below.
            ASSERT_NE(p, black) << j << "," << i;
            min_x = std::min(min_x, p.x);
            max_x = std::max(max_x, p.x);
            min_y = std::min(min_y, p.y);
            max_y = std::max(max_y, p.y);
        }
    }
    // 803 × 805 is the smallest photograph that holds every sample.
    EXPECT_EQ(min_x, 440);
    // The maxima stay short of the corners' 803 and 806 because j ends at 299 and the rectangle's
    // y at 1, so the right and bottom edges themselves are not sampled.
    EXPECT_EQ(max_x, 802);
    EXPECT_EQ(min_y, 202);
    EXPECT_EQ(max_y, 804);
}

TEST(Rectify, SampledExtentIsTheSmallestPhotographHoldingEverySample) {
    EXPECT_EQ(planefront::sampled_extent(planefront::rectifying_homography()),
              (demo::PixelPos{803, 805}));
}

TEST(Rectify, PositionsOutsideASmallPhotographAreBlack) {
    // Serves as the reference: no sample is cut off at this size, so it gives the true position
    // for every output pixel.
    const Rectified full(803, 805);
    struct Case {
        int width, height;
        bool shows_surface;  // whether any sample (columns 440 on, rows 202 on) lies inside
    };
    // Two cases lose just one row or one column; the last two are ample in one direction but too
    // small in the other, so both bounds are tested separately.
    for (const Case& c : {Case{600, 500, true}, Case{803, 804, true}, Case{802, 805, true},
                          Case{1, 1, false}, Case{1, 1000, false}, Case{2000, 3, false}}) {
        const Rectified small(c.width, c.height);
        int inside = 0;
        for (int i = 0; i < planefront::output_height; ++i) {
            for (int j = 0; j < planefront::output_width; ++j) {
                const Position p = full.sampled(j, i);
                // Upper bounds are enough, since the full-size samples are never negative.
                const bool in_small = p.x < c.width && p.y < c.height;
                inside += in_small;
                ASSERT_EQ(small.sampled(j, i), in_small ? p : black)
                    << c.width << "x" << c.height << " at " << j << "," << i;
            }
        }
        // Confirms that each case really covers what it is meant to: some samples inside, or none.
        EXPECT_EQ(inside > 0, c.shows_surface) << c.width << "x" << c.height;
    }
}

TEST(Rectify, EmptyPhotographGivesAllBlack) {
    std::vector<std::uint8_t> out(
        demo::picture_bytes(planefront::output_width, planefront::output_height), 77);
    // A null photo is allowed here because no position fits a 0 × 0 picture; the zeros must come
    // from rectify, as the buffer was filled with 77.
    planefront::rectify(nullptr, 0, 0, planefront::rectifying_homography(), out.data());
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
