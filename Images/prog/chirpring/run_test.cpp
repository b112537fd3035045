/*
 * Runs chirpring in a scratch folder, compares its exit status and console text, then reads back
 * the picture it wrote and checks the header, single pixels and totals over the pixel bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <string_view>

#include "demo/ppm.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string expected_out = banner + "Create a zone plate image.\nPress Return key\n";

TEST(Chirpring, WritesTheZonePlate) {
    const fs::path folder = lumenfold_test::make_scratch_folder("chirpring_run");
    const auto run = run_program("chirpring", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");

    // Facts about the plate, read off it once: landmark grey levels (the rings' first crest
    // lies ten pixels from the centre), the sum of all bytes and how many reach the extremes.
    const std::string file = lumenfold_test::read_file(folder / "chirpring.ppm");
    // The header takes 15 bytes: 3 for P6, 8 for the size and 4 for 255, newlines included. A
    // wrong size ends the test here, before the view below can read past the string's end.
    ASSERT_EQ(file.size(), 15 + 512 * 3 * 512);
    EXPECT_EQ(file.substr(0, 15), "P6\n512 512\n255\n");
    const demo::ConstPictureView plate(reinterpret_cast<const std::uint8_t*>(&file[15]), 512, 512);
    // Yields −1, which no expected level equals, when the three channels differ.
    auto grey = [&](int x, int y) {
        const std::uint8_t* p = plate.at(x, y);
        return p[0] == p[1] && p[1] == p[2] ? p[0] : -1;
    };
    EXPECT_EQ(grey(256, 256), 127) << "centre";
    EXPECT_EQ(grey(0, 0), 87) << "top left corner";
    EXPECT_EQ(grey(266, 256), 254) << "first crest, to the right";
    EXPECT_EQ(grey(256, 266), 254) << "first crest, below";
    EXPECT_EQ(grey(511, 511), 197) << "bottom right corner";
    EXPECT_EQ(grey(100, 300), 238) << "left of the centre, below";
    const std::string_view bytes = std::string_view(file).substr(15);
    // Plain char may be signed; without the cast, bytes above 127 could be added as negative
    // numbers.
    auto add = [](long sum, char c) { return sum + static_cast<unsigned char>(c); };
    EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0L, add), 99945252);
    // This counts bytes, and a grey pixel holds its level in three of them.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\0'), 3 * 10640) << "black pixels";
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\xfe'), 3 * 10452) << "level 254";
}

}  // namespace
