#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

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

    // Facts about the plate, read off it once: the header, landmark grey levels (the rings'
    // first crest ten pixels from the centre), how many pixels reach the extremes, and the sum
    // of all bytes.
    const demo::RgbImage plate((folder / "chirpring.ppm").c_str());
    ASSERT_TRUE(plate.loaded());
    EXPECT_EQ(lumenfold_test::read_file(folder / "chirpring.ppm").substr(0, 15),
              "P6\n512 512\n255\n");
    ASSERT_EQ(plate.width, 512);
    ASSERT_EQ(plate.height, 512);
    struct Landmark {
        const char* what;
        int x, y, grey;
    };
    const Landmark landmarks[] = {
        {"centre", 256, 256, 127},
        {"top left corner", 0, 0, 87},
        {"first crest, right", 266, 256, 254},
        {"first crest, below", 256, 266, 254},
        {"bottom right corner", 511, 511, 197},
        {"left of the centre, below", 100, 300, 238},
    };
    for (const Landmark& l : landmarks) {
        const std::uint8_t* p = plate.view().at(l.x, l.y);
        EXPECT_TRUE(p[0] == l.grey && p[1] == l.grey && p[2] == l.grey) << l.what;
    }
    long byte_sum = 0;
    int black = 0;
    int brightest = 0;
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const std::uint8_t* p = plate.view().at(x, y);
            byte_sum += p[0] + p[1] + p[2];
            black += p[0] == 0;
            brightest += p[0] == 254;
        }
    }
    EXPECT_EQ(byte_sum, 99945252);
    EXPECT_EQ(black, 10640);
    EXPECT_EQ(brightest, 10452);
}

}  // namespace
