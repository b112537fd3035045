#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "demo/ppm.hpp"
#include "map_projection.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string expected_out =
    banner + "Convert Latitude-Longitude to Spherical Map.\nPress Return key\n";
const std::string header = "P6\n512 512\n255\n";

// The file globefold should write for the map in `folder`, and the map itself.
std::string expected_output(const fs::path& folder, std::vector<std::uint8_t>& map, int& width,
                            int& height) {
    const auto pixels = demo::read_ppm((folder / "latlong.ppm").c_str(), width, height);
    EXPECT_NE(pixels, nullptr);
    map.assign(pixels.get(), pixels.get() + std::size_t{3} * width * height);
    std::vector<std::uint8_t> out(512 * 3 * 512);
    globefold::latlong_to_spherical(map.data(), width, height, out.data());
    return header + std::string(out.begin(), out.end());
}

std::string pixel(const std::string& file, int x, int y) {
    return file.substr(header.size() + (y * 512 + x) * 3, 3);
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
    EXPECT_EQ(written, expected_output(folder, map, width, height));
    ASSERT_EQ(written.size(), header.size() + 512 * 3 * 512);
    // The centre looks straight back at the map's middle, about 1/512 rad past it each way:
    // (width / 2 + 0.32, height / 2 + 0.32) for a 1024 × 512 map. The corners are white.
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 512);
    const std::uint8_t* middle = &map[(256 * 1024 + 512) * 3];
    EXPECT_EQ(pixel(written, 256, 256), std::string(middle, middle + 3));
    for (const auto& [x, y] : {std::pair{0, 0}, {511, 0}, {0, 511}, {511, 511}}) {
        EXPECT_EQ(pixel(written, x, y), "\xff\xff\xff") << x << "," << y;
    }
}

TEST(Globefold, AcceptsAMapOfAnySize) {
    const fs::path folder = lumenfold_test::make_scratch_folder("globefold_small_map");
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
