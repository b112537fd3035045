#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "picture_facts.hpp"
#include "program_run.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::Picture;
using lumenfold_test::program_path;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;

const std::string title = "Radial distortions";
constexpr int window_size = 800;

// The blue circles that cross the pixel row 22 above the centre (y from 422 to 423) between
// x = 417 and 787, counted as separate runs of blue pixels along that row. A circle of
// distorted radius ρ crosses it at x = 400 + √(ρ² − 22.5²).
int circles_crossing_row(const Picture& picture) {
    const int row = window_size - 1 - 422;
    int runs = 0;
    bool in_run = false;
    for (int column = 417; column < 787; ++column) {
        const bool is_blue = picture.at(column, row) == Rgb{0, 0, 255};
        if (is_blue && !in_run) ++runs;
        in_run = is_blue;
    }
    return runs;
}

// The grid lines x = 50 and y = 50 (a line on a pixel border lights the pixels below and to the
// left of it: column 49 and picture row 750) are black wherever no circle lies over them. The
// grid is not distorted, so this holds whatever kappa1 is.
bool grid_lines_at_50(const Picture& picture) {
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb blue{0, 0, 255};
    int black_pixels = 0;
    for (int k = 0; k < window_size; ++k) {
        for (const Rgb pixel : {picture.at(49, k), picture.at(k, window_size - 1 - 49)}) {
            if (pixel != black && pixel != blue) return false;
            black_pixels += pixel == black;
        }
    }
    return black_pixels > window_size;  // more than half of the two lines is seen
}

// The black pixels off the grid. Column 0 and row 0, beyond the screen's edge, read black and
// are left out.
bool caption_black(int x, int y, Rgb colour) {
    return x > 0 && y > 0 && (x + 1) % 50 != 0 && y % 50 != 0 && colour == Rgb{0, 0, 0};
}

// kappa1 = 0: the circles of radius 30 … 385 cross there, every 5 pixels (72 of them).
constexpr int circles_at_start = 72;
// kappa1 = 0.0001: ρ = r + 0.0001 r³ runs 32.7, 39.3, … 349.7, 381.0 for r = 30 … 135 (22
// circles); r = 140 gives 414.4, beyond the window's edge.
constexpr int circles_after_greater = 22;

TEST(Barrelbend, OpensItsWindowWithEvenlySpacedCircles) {
    WindowSession session(program_path("barrelbend"),
                          lumenfold_test::make_scratch_folder("barrelbend_start"));
    ASSERT_TRUE(session.wait_for_window(title));
    const auto geometry = session.geometry();
    EXPECT_EQ(geometry.width, window_size);
    EXPECT_EQ(geometry.height, window_size);
    // The banner and no caption line.
    EXPECT_EQ(session.out(), banner);
    EXPECT_EQ(session.err(), "");

    const auto picture = session.wait_for_picture(
        [](const Picture& p) { return circles_crossing_row(p) == circles_at_start; });
    ASSERT_TRUE(picture) << circles_crossing_row(session.capture());
    EXPECT_TRUE(grid_lines_at_50(*picture));
    // Both captions start at x = 50, drawn in black over the circles.
    const lumenfold_test::CaptionPixels captions =
        lumenfold_test::caption_pixels(*picture, 30, 770, caption_black);
    EXPECT_TRUE(lumenfold_test::captions_start_at(captions, 50))
        << "lower caption from x " << captions.lower_left << ", upper from x "
        << captions.upper_left << ", " << captions.stray << " caption pixels elsewhere";

    // Closing the window ends the program normally.
    session.close_window();
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(Barrelbend, GreaterSpreadsTheCirclesAndLessBringsThePictureBack) {
    WindowSession session(program_path("barrelbend"),
                          lumenfold_test::make_scratch_folder("barrelbend_keys"));
    ASSERT_TRUE(session.wait_for_window(title));
    const auto start = session.wait_for_picture(
        [](const Picture& p) { return circles_crossing_row(p) == circles_at_start; });
    ASSERT_TRUE(start);

    session.press_char('>');
    const auto spread = session.wait_for_picture(
        [](const Picture& p) { return circles_crossing_row(p) == circles_after_greater; });
    ASSERT_TRUE(spread) << circles_crossing_row(session.capture());
    EXPECT_TRUE(grid_lines_at_50(*spread));

    // kappa1 is exactly 0 again, so every pixel, the caption's included, is as at the start.
    session.press_char('<');
    EXPECT_TRUE(
        session.wait_for_picture([&](const Picture& p) { return p.bytes == start->bytes; }));
    EXPECT_EQ(session.out(), banner);
}

TEST(Barrelbend, EndsOnLowerCaseQOnly) {
    WindowSession session(program_path("barrelbend"),
                          lumenfold_test::make_scratch_folder("barrelbend_quit"));
    ASSERT_TRUE(session.wait_for_window(title));

    // Keys are handled in order: once the '>' picture shows, 'Q' has been handled too.
    session.press_char('Q');
    session.press_char('>');
    EXPECT_TRUE(session.wait_for_picture(
        [](const Picture& p) { return circles_crossing_row(p) == circles_after_greater; }));
    EXPECT_EQ(session.wait_for_exit(std::chrono::milliseconds{0}), std::nullopt);

    session.press_char('q');
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(session.out(), banner);
}

}  // namespace
