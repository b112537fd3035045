#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "conics.hpp"
#include "demo/ppm.hpp"
#include "demo/random.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

// Row i of every hundredth row prints i × 100 / 1024: 9.765625 keeps six digits as 9.76562
// (a tie, rounded to even), 19.53125 as 19.5312, 29.296875 as 29.2969, and so on.
const std::string expected_out = banner +
                                 "Conics coefficients:\n"
                                 "0.985542 -0.457831 0.542169 -0.848193 -0.0963855 -1.77349\n"
                                 "Be patient this takes a while...\n"
                                 "0% done...\n"
                                 "9.76562% done...\n"
                                 "19.5312% done...\n"
                                 "29.2969% done...\n"
                                 "39.0625% done...\n"
                                 "48.8281% done...\n"
                                 "58.5938% done...\n"
                                 "68.3594% done...\n"
                                 "78.125% done...\n"
                                 "87.8906% done...\n"
                                 "97.6562% done...\n"
                                 "Press Return key\n";

// The picture the program should draw, built from the module's steps with the generator in its
// unseeded state (demo::srand(1) restores it).
std::string expected_picture() {
    constexpr int size = ovalscan::picture_size;
    std::vector<std::uint8_t> picture(demo::picture_bytes(size, size), 255);
    const ovalscan::Conic dual = ovalscan::matrix_to_conic(
        ovalscan::invert_matrix3(ovalscan::conic_to_matrix({1, 0.8, 2, -0.5, -0.3, -0.5})));
    const ovalscan::WorldWindow window = {-1 * 3.0, 1.3 * 3, -1 * 3.0, 1.3 * 3};
    demo::srand(1);
    for (int i = 0; i < size; ++i) {
        ovalscan::scan_row(picture.data(), window, dual, 0.00390625 * 3, i);
    }
    return "P6\n1024 1024\n255\n" + std::string(picture.begin(), picture.end());
}

TEST(Ovalscan, DrawsTheDualConicAndItsTangents) {
    const fs::path folder = lumenfold_test::make_scratch_folder("ovalscan_run");
    const auto run = run_program("ovalscan", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");
    const std::string picture = lumenfold_test::read_file(folder / "draw.ppm");
    EXPECT_TRUE(picture == expected_picture()) << "draw.ppm differs";

    // Every pixel is black or white, and both appear.
    const std::string pixels = picture.substr(std::string("P6\n1024 1024\n255\n").size());
    EXPECT_EQ(pixels.find_first_not_of(std::string("\xff\x00", 2)), std::string::npos);
    EXPECT_NE(pixels.find('\0'), std::string::npos);
    EXPECT_NE(pixels.find('\xff'), std::string::npos);

    // The dual conic is the ellipse about (0.5, 0.3), pixel (519, 489) of the window −3 to 3.9.
    // Its tangents never cross its inside, so the centre stays white; where the ellipse meets row
    // 490 (x ≈ −0.924 and 1.925) and column 519 (y ≈ −1.622 and 2.219) it is black.
    const demo::ConstPictureView view(reinterpret_cast<const std::uint8_t*>(pixels.data()), 1024,
                                      1024);
    const auto black = [&](int j, int i) { return view.at(j, i)[0] == 0; };
    EXPECT_FALSE(black(519, 489));
    EXPECT_TRUE(black(308, 490));
    EXPECT_TRUE(black(730, 490));
    EXPECT_TRUE(black(519, 204));
    EXPECT_TRUE(black(519, 774));
    for (const auto& [j, i] : {std::pair{0, 0}, {1023, 0}, {0, 1023}, {1023, 1023}}) {
        EXPECT_FALSE(black(j, i)) << j << "," << i;
    }
    // The ellipse's band and the tangents that the generator's draws pick cover this many pixels.
    long black_pixels = 0;
    for (int i = 0; i < 1024; ++i) {
        for (int j = 0; j < 1024; ++j) black_pixels += black(j, i);
    }
    EXPECT_EQ(black_pixels, 179526);
}

}  // namespace
