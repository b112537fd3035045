#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "demo/random.hpp"
#include "program_run.hpp"
#include "voronoi.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string expected_out = banner +
                                 "Compute a Voronoi diagram image by sampling at regular "
                                 "positions.\nBe patient!\nCompleted!\nPress Return key\n";
const std::string header = "P6\n800 800\n255\n";

TEST(Nearestpaint, WritesTheVoronoiPictureOfItsThirtySites) {
    const fs::path folder = lumenfold_test::make_scratch_folder("nearestpaint_run");
    const auto run = run_program("nearestpaint", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "");

    demo::srand(2005);
    const nearestpaint::Sites sites = nearestpaint::draw_sites(30, 800);
    std::vector<std::int16_t> labels(800 * 800);
    nearestpaint::label_pixels(sites.site_positions, 800, labels.data());
    std::vector<std::uint8_t> pixels(800 * 800 * 3, 1);
    nearestpaint::colour_cells(sites, 800, labels.data(), pixels.data());
    nearestpaint::mark_sites(sites.site_positions, 800, pixels.data());

    const std::string file = lumenfold_test::read_file(folder / "nearestpaint.ppm");
    ASSERT_EQ(file.size(), header.size() + pixels.size());
    EXPECT_EQ(file.substr(0, header.size()), header);
    EXPECT_TRUE(file.compare(header.size(), std::string::npos,
                             std::string(pixels.begin(), pixels.end())) == 0);

    // Facts that hold whatever the sites: every site's centre is black, and a cell's colour
    // shows somewhere (the sites are spread over a large picture).
    for (const demo::Point2& site : sites.site_positions) {
        const auto p =
            header.size() +
            (static_cast<std::size_t>(site.y) * 800 + static_cast<std::size_t>(site.x)) * 3;
        EXPECT_EQ(file.substr(p, 3), std::string(3, '\0'));
    }
    EXPECT_NE(file.find_first_not_of('\0', header.size()), std::string::npos);
}

TEST(Nearestpaint, UnwritableOutputIsReported) {
    const fs::path folder = lumenfold_test::make_scratch_folder("nearestpaint_unwritable");
    fs::create_directory(folder / "nearestpaint.ppm");
    const auto run = run_program("nearestpaint", folder);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, expected_out);
    EXPECT_EQ(run.err, "Cannot write nearestpaint.ppm\n");
}

}  // namespace
