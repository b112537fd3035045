/*
 * Runs globefold on a latlong.ppm placed in a scratch folder and checks its exit status, its
 * console text and the spherical.ppm it leaves there. Two tests compare that file byte for byte
 * with what latlong_to_spherical, called in the test itself, makes of the same input; this covers
 * reading, writing and the header but would miss a mistake in the mapping. The mapping is held
 * down separately by pixels and landmarks worked out by hand. In each test the input must be
 * written before the run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "coordinate_picture.hpp"
#include "demo/ppm.hpp"
#include "map_projection.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string expected_out =
    banner + "Convert Latitude-Longitude to Spherical Map.\nPress Return key\n";
// Its length, 15 bytes, is also where pixel() starts counting, so it must match the written header
// exactly.
const std::string header = "P6\n512 512\n255\n";

// The file globefold should write for the map in `folder`, and the map itself.
std::string expected_output(const fs::path& folder, std::vector<std::uint8_t>& map, int& width,
                            int& height) {
    const auto pixels = demo::read_ppm((folder / "latlong.ppm").c_str(), width, height);
    EXPECT_NE(pixels, nullptr);
    map.assign(pixels.get(), pixels.get() + demo::picture_bytes(width, height));
    std::vector<std::uint8_t> out(demo::picture_bytes(512, 512));
    globefold::latlong_to_spherical(map.data(), width, height, out.data());
    return header + std::string(out.begin(), out.end());
}

// The three bytes of pixel (x, y) of a written 512 × 512 file.
std::string pixel(const std::string& file, int x, int y) {
    // Needs a complete file. Pixel (256, 256), for instance, starts at byte 15 + 3 × (256 × 512 +
    // 256) = 393999.
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(file.data() + header.size());
    const std::uint8_t* p = demo::ConstPictureView(pixels, 512, 512).at(x, y);
    return std::string(p, p + 3);
}

TEST(Globefold, FoldsTheSampleMapOntoAMirrorBall) {
    const fs::path folder = lumenfold_test::make_scratch_folder("globefold_sample");
    lumenfold_test::write_sample_pictures(folder, "latlong.ppm");

    const auto run = run_program("globefold", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");

    std::vector<std::uint8_t> map;
    int width = 0;
    int height = 0;
    const std::string written = lumenfold_test::read_file(folder / "spherical.ppm");
    // This call also fills map, width and height, which the checks below depend on.
    EXPECT_EQ(written, expected_output(folder, map, width, height));
    // Stops the test on a short file, since pixel() indexes into it without looking at its length.
    ASSERT_EQ(written.size(), header.size() + demo::picture_bytes(512, 512));
    // The centre looks straight back at the map's middle, about 1/512 rad past it each way:
    // (width / 2 + 0.32, height / 2 + 0.32) for a 1024 × 512 map. The corners are white.
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 512);
    const std::uint8_t* middle = demo::ConstPictureView(map.data(), width, height).at(512, 256);
    EXPECT_EQ(pixel(written, 256, 256), std::string(middle, middle + 3));
    for (const auto& [x, y] : {std::pair{0, 0}, {511, 0}, {0, 511}, {511, 511}}) {
        EXPECT_EQ(pixel(written, x, y), "\xff\xff\xff") << x << "," << y;
    }
}

// Each input pixel encodes its own column and row, so an output pixel tells where it was sampled.
// At x = 128, u = −0.499, the ray turns 59.87° and lands at 512 − 170.3 = 341.7, column 341. At
// the top rim u is 1/1024, not 0, so θ falls just short of +π and the column is 1023 rather than
// 0.
TEST(Globefold, CoordinateMapShowsWhereTheBallLooks) {
    const fs::path folder = lumenfold_test::make_scratch_folder("globefold_coordinates");
    ASSERT_TRUE(lumenfold_test::write_coordinate_picture(folder / "latlong.ppm", 1024, 512));
    const auto run = run_program("globefold", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);

    // Halfway to the rim the ball's normal is 30° off the view, so the reflected ray turns 60°:
    // a sixth of the map's width (1024 / 6 ≈ 171) or its height's third (512 / 3 ≈ 171).
    lumenfold_test::expect_landmarks(
        folder / "spherical.ppm", 512, 512,
        {
            {"the centre looks straight back, about 1/512 rad past it", 256, 256, {512, 256}},
            {"halfway left", 128, 256, {341, 256}},
            {"halfway right", 384, 256, {683, 256}},
            {"halfway up", 256, 128, {512, 85}},
            {"halfway down", 256, 384, {512, 427}},
            {"the left rim, near the seam at −π", 0, 256, {14, 256}},
            {"the right rim, near the seam at +π", 511, 256, {999, 256}},
            {"the top rim, behind and above", 256, 0, {1023, 241}},
            {"a corner, outside the ball", 0, 0, lumenfold_test::white},
            {"the opposite corner", 511, 511, lumenfold_test::white},
        });
}

TEST(Globefold, AcceptsAMapOfAnySize) {
    const fs::path folder = lumenfold_test::make_scratch_folder("globefold_small_map");
    // Rows are 21 bytes long, so pixel (3, 1) starts at byte 21 + 9 = 30 and holds 10, 11, 12.
    // Both sides being odd, the map's centre falls inside that pixel, at about (3.502, 1.502), and
    // not on a border between pixels.
    const std::uint8_t pixels[7 * 3 * 3] = {
        10,  20,  30,  40,  50,  60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160,
        170, 180, 190, 200, 210, 1,  2,  3,  4,  5,   6,   7,   8,   9,   10,  11,
        12,  13,  14,  15,  16,  17, 18, 19, 20, 21,  22,  23,  24,  25,  26,  27,
        28,  29,  30,  31,  32,  33, 34, 35, 36, 37,  38,  39,  40,  41,  42};
    ASSERT_TRUE(demo::write_ppm(pixels, 7, 3, (folder / "latlong.ppm").c_str()));
    const auto run = run_program("globefold", folder);
    EXPECT_EQ(run.exit_status, 0);
    std::vector<std::uint8_t> map;
    int width = 0;
    int height = 0;
    const std::string written = lumenfold_test::read_file(folder / "spherical.ppm");
    EXPECT_EQ(written, expected_output(folder, map, width, height));
    // The centre samples the map's middle pixel (3, 1).
    EXPECT_EQ(pixel(written, 256, 256), "\x0a\x0b\x0c");
}

}  // namespace
