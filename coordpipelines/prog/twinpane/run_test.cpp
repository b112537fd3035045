#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "demo/ppm.hpp"
#include "empty_pictures.hpp"
#include "homography_blend.hpp"
#include "program_run.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;
using lumenfold_test::run_program;

const std::string captions = "Blend two pictures by homography\nCorvath\n";
const std::string prompt = "Press Return key\n";

// The three rows of the homography as the program prints them: six significant digits, each
// entry followed by a space.
std::string homography_rows() {
    return "0.152627 -0.0173282 468.361 \n"
           "0.0381857 0.875163 16.8451 \n"
           "-0.000366869 3.75047e-05 1 \n";
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    demo::ConstPictureView view() const { return {pixels.data(), width, height}; }
};

// A picture of varied bytes, different for each seed.
Picture pattern(int width, int height, int seed) {
    Picture p{width, height, std::vector<std::uint8_t>(demo::picture_bytes(width, height))};
    for (std::size_t k = 0; k < p.pixels.size(); ++k) {
        p.pixels[k] = static_cast<std::uint8_t>((k * 7 + seed * 31) % 256);
    }
    return p;
}

void save(const Picture& p, const fs::path& path) {
    ASSERT_TRUE(demo::write_ppm(p.pixels.data(), p.width, p.height, path.c_str()));
}

Picture load(const fs::path& path) {
    Picture p;
    const auto pixels = demo::read_ppm(path.c_str(), p.width, p.height);
    EXPECT_NE(pixels, nullptr) << path;
    if (pixels)
        p.pixels.assign(pixels.get(), pixels.get() + demo::picture_bytes(p.width, p.height));
    return p;
}

// The file twinpane should write for the two pictures in `folder`.
std::string expected_output(const fs::path& folder) {
    const Picture first = load(folder / "bookcovers1.ppm");
    const Picture second = load(folder / "bookcovers2.ppm");
    std::vector<std::uint8_t> out(second.pixels.size());
    twinpane::blend({first.pixels.data(), first.width, first.height},
                    {second.pixels.data(), second.width, second.height},
                    twinpane::blend_homography(), out.data());
    return "P6\n" + std::to_string(second.width) + " " + std::to_string(second.height) + "\n255\n" +
           std::string(out.begin(), out.end());
}

TEST(Twinpane, BlendsTheSamplePicturesAndPrintsTheHomography) {
    const fs::path folder = lumenfold_test::make_scratch_folder("twinpane_sample");
    lumenfold_test::write_sample_pictures(folder, "bookcovers1.ppm");
    lumenfold_test::write_sample_pictures(folder, "bookcovers2.ppm");

    const auto run = run_program("twinpane", folder);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.out, banner + captions + homography_rows() + prompt);
    EXPECT_EQ(run.err, "");
    // Six significant digits; the last entry is 1, and an entry below 1e-4 takes exponent form.
    EXPECT_NE(run.out.find(" 1 \nPress"), std::string::npos);
    EXPECT_NE(run.out.find("e-05 "), std::string::npos);
    EXPECT_EQ(lumenfold_test::read_file(folder / "twinpane.ppm"), expected_output(folder));

    // Each built-in point of the second picture meets its partner in the first, and output
    // (0, 0) meets first-picture pixel (468, 17): there the output is the average of the two
    // pixels, rounded down.
    const Picture first = load(folder / "bookcovers1.ppm");
    const Picture second = load(folder / "bookcovers2.ppm");
    const Picture out = load(folder / "twinpane.ppm");
    ASSERT_EQ(out.width, 1200);
    ASSERT_EQ(out.height, 800);
    struct Landmark {
        int x, y, first_x, first_y;
    };
    for (const Landmark& m :
         {Landmark{811, 173, 831, 281}, Landmark{985, 251, 948, 423}, Landmark{763, 371, 788, 505},
          Landmark{904, 443, 874, 641}, Landmark{0, 0, 468, 17}}) {
        const std::uint8_t* blended = out.view().at(m.x, m.y);
        const std::uint8_t* seen = first.view().at(m.first_x, m.first_y);
        const std::uint8_t* own = second.view().at(m.x, m.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(blended[c], (seen[c] + own[c]) / 2) << m.x << "," << m.y;
    }
}

TEST(Twinpane, PicturesOfDifferentSizesAreEachIndexedWithTheirOwn) {
    // Output (0, 0) maps to (468, 17), the only position that lands inside a 469 × 18 first
    // picture for a 3 × 2 second; a 20 × 10 first picture receives nothing from a 30 × 25 second.
    struct Case {
        const char* what;
        int first_width, first_height, second_width, second_height;
        bool corner_blended;
    };
    for (const Case& c : {Case{"wide first, tiny second", 469, 18, 3, 2, true},
                          Case{"small first, larger second", 20, 10, 30, 25, false}}) {
        const fs::path folder = lumenfold_test::make_scratch_folder("twinpane_sizes");
        const Picture first = pattern(c.first_width, c.first_height, 1);
        const Picture second = pattern(c.second_width, c.second_height, 2);
        save(first, folder / "bookcovers1.ppm");
        save(second, folder / "bookcovers2.ppm");

        const auto run = run_program("twinpane", folder);
        EXPECT_EQ(run.exit_status, 0) << c.what;
        EXPECT_EQ(run.out, banner + captions + homography_rows() + prompt) << c.what;
        const std::string written = lumenfold_test::read_file(folder / "twinpane.ppm");
        EXPECT_EQ(written, expected_output(folder)) << c.what;

        const std::string header = "P6\n" + std::to_string(c.second_width) + " " +
                                   std::to_string(c.second_height) + "\n255\n";
        ASSERT_EQ(written.size(), header.size() + second.pixels.size()) << c.what;
        if (c.corner_blended) {
            const auto* out = reinterpret_cast<const std::uint8_t*>(written.data() + header.size());
            const std::uint8_t* seen = first.view().at(468, 17);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k], (seen[k] + second.pixels[k]) / 2);
        } else {
            EXPECT_EQ(written.substr(header.size()),
                      std::string(second.pixels.begin(), second.pixels.end()));
        }
    }
}

// An empty second picture gives a result of the size of the second picture with no pixels: its
// header alone.
TEST(Twinpane, EmptyPictureGivesAnEmptyResult) {
    for (const auto& empty : lumenfold_test::runs_on_empty_pictures(
             "twinpane", "bookcovers2.ppm", {"bookcovers1.ppm"}, "twinpane.ppm")) {
        SCOPED_TRACE(lumenfold_test::size_text(empty.shape));
        EXPECT_EQ(empty.output, lumenfold_test::ppm_header(empty.shape.width, empty.shape.height));
    }
}

}  // namespace
