#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "program_run.hpp"
#include "zone_plate.hpp"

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

    std::vector<std::uint8_t> expected(512 * 3 * 512);
    chirpring::zone_plate(expected.data(), 512, 512);
    const std::string picture = lumenfold_test::read_file(folder / "chirpring.ppm");
    EXPECT_TRUE(picture == "P6\n512 512\n255\n" + std::string(expected.begin(), expected.end()))
        << "chirpring.ppm differs";
    // The centre pixel (256, 256), at byte offset 15 + (256 × 512 + 256) × 3, is grey 127.
    EXPECT_EQ(picture.substr(15 + (256 * 512 + 256) * 3, 3), "\x7f\x7f\x7f");
}

}  // namespace
