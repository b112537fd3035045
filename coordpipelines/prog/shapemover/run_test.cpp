#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "program_run.hpp"
#include "window_session.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::Picture;
using lumenfold_test::program_path;
using lumenfold_test::Rgb;
using lumenfold_test::WindowSession;

const std::string title = "2D Transformations in OpenGL(R)";
constexpr int window_size = 512;

const std::string identity_rows =
    "1.000000 0.000000 0.000000 0.000000 \n"
    "0.000000 1.000000 0.000000 0.000000 \n"
    "0.000000 0.000000 1.000000 0.000000 \n"
    "0.000000 0.000000 0.000000 1.000000 \n";
// 't': x + 1, y + 2.
const std::string translation_rows =
    "1.000000 0.000000 0.000000 1.000000 \n"
    "0.000000 1.000000 0.000000 2.000000 \n"
    "0.000000 0.000000 1.000000 0.000000 \n"
    "0.000000 0.000000 0.000000 1.000000 \n";
const std::string model = "Model Matrix:\n";
const std::string opengl = "Model Matrix OpenGL:\n";

// The smallest box around the black pixels, in view units (the view shows −50 … 50 both ways
// over 512 pixels, y upwards).
struct Box {
    double left = 0, right = 0, bottom = 0, top = 0;
};

Box black_box(const Picture& picture) {
    int left = picture.width, right = -1, top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.at(x, y) != Rgb{0, 0, 0}) continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    const double unit = 100.0 / window_size;
    return {left * unit - 50, right * unit - 50, (window_size - bottom) * unit - 50,
            (window_size - top) * unit - 50};
}

// Whether the figure's black lines fill the box (left, bottom)–(right, top), to a pixel and a half.
bool figure_spans(const Picture& picture, Box expected) {
    const Box box = black_box(picture);
    constexpr double tolerance = 1.5 * 100 / window_size;
    return std::abs(box.left - expected.left) < tolerance &&
           std::abs(box.right - expected.right) < tolerance &&
           std::abs(box.bottom - expected.bottom) < tolerance &&
           std::abs(box.top - expected.top) < tolerance;
}

// The face spans x 0 … 16 and y 0 … 20 in model units.
constexpr Box face{0, 16, 0, 20};

TEST(Shapemover, OpensAtTheCornerAndPrintsTheIdentityAtEachRedraw) {
    WindowSession session(program_path("shapemover"),
                          lumenfold_test::make_scratch_folder("shapemover_start"));
    ASSERT_TRUE(session.wait_for_window(title));
    EXPECT_EQ(session.geometry(), (lumenfold_test::WindowGeometry{0, 0, 512, 512}));
    const std::string first_block = opengl + identity_rows;
    ASSERT_TRUE(session.wait_for_output(banner + first_block));
    // No caption; every redraw (the window system decides how many) prints one block.
    const std::string out = session.out();
    ASSERT_EQ(out.substr(0, banner.size()), banner);
    const std::string redraws = out.substr(banner.size());
    ASSERT_EQ(redraws.size() % first_block.size(), 0u) << out;
    for (std::size_t at = 0; at < redraws.size(); at += first_block.size()) {
        EXPECT_EQ(redraws.substr(at, first_block.size()), first_block);
    }
    EXPECT_EQ(session.err(), "");

    EXPECT_TRUE(session.wait_for_picture([](const Picture& p) { return figure_spans(p, face); }))
        << "black box from x " << black_box(session.capture()).left;
    // The axes are red: the y-axis x = 0 lights column 255 (the pixel left of the border), here
    // at the bottom of the window, below the face.
    EXPECT_EQ(session.capture().at(255, 500), (Rgb{255, 0, 0}));

    // Closing the window ends the program normally.
    session.close_window();
    EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST(Shapemover, LetterKeyPrintsBothMatricesAndMovesTheFigure) {
    WindowSession session(program_path("shapemover"),
                          lumenfold_test::make_scratch_folder("shapemover_letter"));
    ASSERT_TRUE(session.wait_for_window(title));
    ASSERT_TRUE(session.wait_for_output(opengl));

    session.press_char('t');
    ASSERT_TRUE(
        session.wait_for_output("Key t\n" + model + translation_rows + opengl + translation_rows));
    EXPECT_TRUE(session.wait_for_picture([](const Picture& p) {
        return figure_spans(p, {face.left + 1, face.right + 1, face.bottom + 2, face.top + 2});
    }));

    // 'O' in upper case is the point reflection: the face turns into x −16 … 0, y −20 … 0.
    session.press_char('O');
    ASSERT_TRUE(session.wait_for_output("Key O\n" + model +
                                        "-1.000000 0.000000 0.000000 0.000000 \n"
                                        "0.000000 -1.000000 0.000000 0.000000 \n"
                                        "0.000000 0.000000 1.000000 0.000000 \n"
                                        "0.000000 0.000000 0.000000 1.000000 \n"));
    EXPECT_TRUE(session.wait_for_picture([](const Picture& p) {
        return figure_spans(p, {-face.right, -face.left, -face.top, -face.bottom});
    }));
}

TEST(Shapemover, ArrowShiftsTheOpenGLMatrixOnly) {
    WindowSession session(program_path("shapemover"),
                          lumenfold_test::make_scratch_folder("shapemover_arrow"));
    ASSERT_TRUE(session.wait_for_window(title));
    ASSERT_TRUE(session.wait_for_output(opengl));

    // The arrow prints nothing itself; its redraw prints the OpenGL matrix with the shift.
    const std::string shifted_identity = opengl +
                                         "1.000000 0.000000 0.000000 0.100000 \n"
                                         "0.000000 1.000000 0.000000 0.000000 \n"
                                         "0.000000 0.000000 1.000000 0.000000 \n"
                                         "0.000000 0.000000 0.000000 1.000000 \n";
    session.press_key("Right");
    ASSERT_TRUE(session.wait_for_output(shifted_identity));
    EXPECT_EQ(session.out().find("Key"), std::string::npos);

    // Up shifts y as well. The model matrix never holds the shifts; OpenGL's matrix puts them
    // in front of it, so they stay along the window's axes even under the rotation.
    session.press_key("Up");
    const std::string shifted_both = opengl +
                                     "1.000000 0.000000 0.000000 0.100000 \n"
                                     "0.000000 1.000000 0.000000 0.100000 \n"
                                     "0.000000 0.000000 1.000000 0.000000 \n"
                                     "0.000000 0.000000 0.000000 1.000000 \n";
    ASSERT_TRUE(session.wait_for_output(shifted_both));
    session.press_char('i');
    ASSERT_TRUE(session.wait_for_output("Key i\n" + model + identity_rows + shifted_both));
    const std::string rotation_block =
        "0.707107 -0.707107 0.000000 0.000000 \n"
        "0.707107 0.707107 0.000000 0.000000 \n"
        "0.000000 0.000000 1.000000 0.000000 \n"
        "0.000000 0.000000 0.000000 1.000000 \n";
    session.press_char('r');
    ASSERT_TRUE(session.wait_for_output("Key r\n" + model + rotation_block + opengl +
                                        "0.707107 -0.707107 0.000000 0.100000 \n"
                                        "0.707107 0.707107 0.000000 0.100000 \n"
                                        "0.000000 0.000000 1.000000 0.000000 \n"
                                        "0.000000 0.000000 0.000000 1.000000 \n"))
        << session.out();

    // Single-precision steps of 0.1 that come back exactly: right and left again leave x at
    // 0.1, two steps down bring y to −0.1.
    for (const char* arrow : {"Right", "Left", "Down", "Down"}) session.press_key(arrow);
    ASSERT_TRUE(session.wait_for_output(opengl + "0.707107 -0.707107 0.000000 0.100000 \n"
                                                 "0.707107 0.707107 0.000000 -0.100000 \n"
                                                 "0.000000 0.000000 1.000000 0.000000 \n"
                                                 "0.000000 0.000000 0.000000 1.000000 \n"))
        << session.out();
}

}  // namespace
