#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <vector>

#include "coordinate_picture.hpp"
#include "demo/ppm.hpp"
#include "program_run.hpp"
#include "rectify.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string caption = "Undo the perspective effect of a planar surface\n";
const std::string prompt = "Press Return key\n";
constexpr const char* output_name = "planefront-newcourt.ppm";

// The homography block as the program prints it: a header line naming the input, then each row
// as its entries with six significant digits, each followed by a space.
std::string homography_block() {
    return "Here is the computed homography used for rectifying the input image newcourt.ppm\n"
           "2.29691 -0.37953 455 \n"
           "-0.0577982 -2.59978 806 \n"
           "0.00156214 -0.000692113 1 \n";
}

// The output file planefront should write for the photograph in `folder`.
std::string expected_output(const fs::path& folder) {
    int width = 0;
    int height = 0;
    const auto photo = demo::read_ppm((folder / "newcourt.ppm").c_str(), width, height);
    EXPECT_NE(photo, nullptr);
    std::vector<std::uint8_t> out(
        demo::picture_bytes(planefront::output_width, planefront::output_height));
    planefront::rectify(photo.get(), width, height, planefront::rectifying_homography(),
                        out.data());
    return "P6\n300 200\n255\n" + std::string(out.begin(), out.end());
}

TEST(Planefront, RectifiesTheSamplePhotographAndPrintsItsHomography) {
    const fs::path folder = lumenfold_test::make_scratch_folder("planefront_sample");
    lumenfold_test::write_sample_pictures(folder, "newcourt.ppm");

    const auto run = run_program("planefront", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner + caption + homography_block() + prompt);
    EXPECT_EQ(run.err, "");
    // The third column is the image of the origin and the normalised corner entry.
    std::istringstream lines(run.out.substr(run.out.find("newcourt.ppm\n") + 13));
    const char* third_column[] = {"455", "806", "1"};
    for (const char* expected : third_column) {
        std::string a, b, c;
        lines >> a >> b >> c;
        EXPECT_EQ(c, expected);
    }
    EXPECT_EQ(lumenfold_test::read_file(folder / output_name), expected_output(folder));
}

TEST(Planefront, CoordinatePhotographShowsWhereTheSurfaceLies) {
    // 803 × 805 is the smallest photograph that holds every sample.
    const fs::path folder = lumenfold_test::make_scratch_folder("planefront_coordinates");
    ASSERT_TRUE(lumenfold_test::write_coordinate_picture(folder / "newcourt.ppm", 803, 805));
    const auto run = run_program("planefront", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner + caption + homography_block() + prompt);
    EXPECT_EQ(run.err, "");
    lumenfold_test::expect_landmarks(
        folder / output_name, 300, 200,
        {
            {"the upper-left corner", 0, 0, {440, 332}},
            {"rectangle point (299, 1), beside the lower-right corner", 299, 199, {778, 536}},
            {"rectangle point (0, 1), above the lower-left corner", 0, 199, {455, 804}},
            {"rectangle point (299, 200), beside the upper-right corner", 299, 0, {802, 202}},
        });
}

TEST(Planefront, PhotographTooSmallForTheSurfaceGivesBlackWhereItEndsWithOneLine) {
    // 500 × 400 holds the upper-left corner (440, 332) but not the lower-right (779, 537); one
    // column or one row short of 803 × 805 loses samples too; 70 × 46 holds none.
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{500, 400}, Case{802, 805}, Case{803, 804}, Case{70, 46}}) {
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        SCOPED_TRACE(size);
        const fs::path folder = lumenfold_test::make_scratch_folder("planefront_small");
        std::vector<std::uint8_t> photo(demo::picture_bytes(c.width, c.height));
        for (std::size_t k = 0; k < photo.size(); ++k) {
            photo[k] = static_cast<std::uint8_t>(1 + k % 251);
        }
        ASSERT_TRUE(
            demo::write_ppm(photo.data(), c.width, c.height, (folder / "newcourt.ppm").c_str()));

        const auto run = run_program("planefront", folder);
        EXPECT_EQ(run.exit_status, 0);
        EXPECT_EQ(run.out, banner + caption + homography_block() + prompt);
        EXPECT_EQ(run.err, "newcourt.ppm: " + size +
                               " is smaller than the 803 x 805 the surface's corners need; what "
                               "lies outside comes out black\n");
        const std::string written = lumenfold_test::read_file(folder / output_name);
        EXPECT_EQ(written, expected_output(folder));
        ASSERT_EQ(written.size(), 15u + 180000u);
        if (c.width == 500) {
            // The first pixel is the upper-left corner; the last, beside the lower-right
            // corner, lies outside.
            const std::uint8_t* corner =
                demo::ConstPictureView(photo.data(), c.width, c.height).at(440, 332);
            EXPECT_EQ(written.substr(15, 3), std::string(corner, corner + 3));
            EXPECT_EQ(written.substr(15 + 180000 - 3, 3), std::string(3, '\0'));
        }
    }
}

}  // namespace
