/*
 * Checks the fill on small pictures drawn as text, and the queue on its own. A fill case builds
 * its input and its expected result with the same function and compares all the pixels, so a pixel
 * painted by mistake fails just as one left out does. The queue tests capture standard error,
 * because a refused call shows itself only by its message and by the state it leaves alone.
 */
#include "flood_fill.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using seedspread::PixelPos;
using seedspread::PixelQueue;
using seedspread::Rgb;

constexpr Rgb white = {255, 255, 255};
constexpr Rgb red = {255, 0, 0};

// Pictures drawn as text, one string a row: '.' white, '#' black, 'o' (255, 255, 254), 'R' red.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The first row sets the width, so there must be at least one row and all rows must be equally
// long. A character other than '.', 'o' and 'R' gives black.
Picture from_rows(const std::vector<std::string>& rows) {
    Picture picture{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
    for (const std::string& row : rows) {
        for (const char c : row) {
            const Rgb colour = c == '.'   ? white
                               : c == 'o' ? Rgb{255, 255, 254}
                               : c == 'R' ? red
                                          : Rgb{0, 0, 0};
            picture.pixels.insert(picture.pixels.end(), {colour.red, colour.green, colour.blue});
        }
    }
    return picture;
}

TEST(FloodFill, FillsExactlyTheFourConnectedWhiteArea) {
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        PixelPos seed;
        std::vector<std::string> expected;
    };
    // Each case fills white with red, and seeds are written x first: {0, 1} in the black seed case
    // is the '#' at the start of the second row. In the first case the white column right of the
    // wall must stay white.
    const Case cases[] = {
        {"area touching the border is filled up to it",
         {"...#.", "...#.", "####."},
         {1, 1},
         {"RRR#.", "RRR#.", "####."}},
        {"white joined only at a corner stays white",
         {".#...", "#....", "....."},
         {0, 0},
         {"R#...", "#....", "....."}},
        {"diagonal neighbours all round are never reached",
         {".#.", "#.#", ".#."},
         {1, 1},
         {".#.", "#R#", ".#."}},
        {"a nearly white pixel is not filled, the fill goes round it",
         {"...", ".o.", "...", "#.#"},
         {2, 2},
         {"RRR", "RoR", "RRR", "#R#"}},
        {"a nearly white seed fills nothing", {"...", ".o.", "..."}, {1, 1}, {"...", ".o.", "..."}},
        {"a black seed fills nothing", {"..", "#."}, {0, 1}, {"..", "#."}},
        {"a red seed fills nothing", {"R.", ".."}, {0, 0}, {"R.", ".."}},
        {"one-pixel picture", {"."}, {0, 0}, {"R"}},
    };
    for (const Case& c : cases) {
        Picture picture = from_rows(c.picture);
        seedspread::flood_fill(picture.pixels.data(), picture.width, picture.height, c.seed.x,
                               c.seed.y, white, red);
        EXPECT_EQ(picture.pixels, from_rows(c.expected).pixels) << c.what;
    }
}

TEST(FloodFill, SeedOutsideThePictureChangesNothing) {
    const std::vector<std::string> rows = {"...", "..."};
    // One step past the right, left, bottom and top edges of the 3 × 2 picture, then the seed that
    // the program itself uses.
    for (const PixelPos seed :
         {PixelPos{3, 0}, PixelPos{-1, 0}, PixelPos{0, 2}, PixelPos{0, -1}, PixelPos{270, 147}}) {
        Picture picture = from_rows(rows);
        seedspread::flood_fill(picture.pixels.data(), 3, 2, seed.x, seed.y, white, red);
        EXPECT_EQ(picture.pixels, from_rows(rows).pixels) << seed.x << "," << seed.y;
    }
}

TEST(FloodFill, EqualTargetAndFillColoursEndAtOnceAndChangeNothing) {
    Picture picture = from_rows({"..#", "..."});
    // The seed is inside and white, so only the equal colours can stop this fill.
    seedspread::flood_fill(picture.pixels.data(), 3, 2, 0, 0, white, white);
    EXPECT_EQ(picture.pixels, from_rows({"..#", "..."}).pixels);
}

TEST(PixelQueue, EmptyQueueRefusesHeadAndDequeue) {
    PixelQueue queue;
    // The slots start out as (0, 0), so a position copied by mistake would overwrite 7 and 8
    // visibly.
    PixelPos position{7, 8};
    ::testing::internal::CaptureStderr();
    queue.head(position);
    queue.dequeue();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Head impossible\nDequeue impossible\n");
    EXPECT_EQ(position.x, 7);
    EXPECT_EQ(position.y, 8);
    EXPECT_EQ(queue.count, 0);

    // The refused dequeue took nothing away: an entry added afterwards is the head.
    queue.enqueue(3, 4);
    queue.head(position);
    EXPECT_EQ(position, (PixelPos{3, 4}));
    EXPECT_EQ(queue.count, 1);
}

TEST(PixelQueue, HoldsAtMost39999AndKeepsFirstInFirstOutAcrossTheWrap) {
    PixelQueue queue;
    // Takes slots 0 to 39998 and leaves slot 39999 as the free one.
    for (int i = 0; i < 39999; ++i) queue.enqueue(i, -i);
    ::testing::internal::CaptureStderr();
    queue.enqueue(-1, -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Enqueue impossible\n");
    EXPECT_EQ(queue.count, 39999);

    // Three more entries after three removals run past the ring's last slot and round to its
    // first ones; the queue is full again and still refuses a fourth.
    for (int k = 0; k < 3; ++k) {
        // Removing first makes room for the new entry. The three additions go to slots 39999, 0
        // and 1, while front moves from slot 0 to slot 3.
        queue.dequeue();
        queue.enqueue(100000 + k, 5);
    }
    ::testing::internal::CaptureStderr();
    queue.enqueue(-2, -2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Enqueue impossible\n");
    EXPECT_EQ(queue.count, 39999);
    std::vector<int> order;
    ::testing::internal::CaptureStderr();
    // head copies the oldest entry without removing it, so the loop needs the dequeue to move on
    // and to end. Nothing on standard error afterwards means that no call was refused on the way.
    while (queue.count > 0) {
        PixelPos position;
        queue.head(position);
        order.push_back(position.x);
        queue.dequeue();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    std::vector<int> expected;
    // Entries 0, 1 and 2 were removed, which leaves 39996 of the first batch, followed by the
    // three late ones: 39999 in all.
    for (int i = 3; i < 39999; ++i) expected.push_back(i);
    expected.insert(expected.end(), {100000, 100001, 100002});
    EXPECT_EQ(order, expected);
}

}  // namespace
