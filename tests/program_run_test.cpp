// write_sample_pictures hands out copies of pictures that make_samples paints once for the
// build: the copies are make_samples's own bytes, and a test that spoils its copy leaves the
// next test's whole.
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using lumenfold_test::read_file;

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

TEST(SamplePictures, CopiesAreMakeSamplesOwnPicturesAndStayApart) {
    const fs::path painted = lumenfold_test::make_scratch_folder("sample_pictures/painted");
    const lumenfold_test::ProgramRun paint = lumenfold_test::run_program(
        "/bin/sh", painted,
        "exec '" + lumenfold_test::program_path("make_samples").string() + "' .\n");
    ASSERT_EQ(paint.exit_status, 0) << paint.err;

    // Every picture, then one of them into a folder of its own, twice: the first copy spoiled.
    const fs::path all = lumenfold_test::make_scratch_folder("sample_pictures/all");
    lumenfold_test::write_sample_pictures(all);
    EXPECT_EQ(names_in(all), names_in(painted));
    for (const std::string& name : names_in(painted)) {
        EXPECT_EQ(read_file(all / name), read_file(painted / name)) << name;
    }

    const std::string picture = "fillex.ppm";
    const fs::path first = lumenfold_test::make_scratch_folder("sample_pictures/first");
    lumenfold_test::write_sample_pictures(first, picture);
    EXPECT_EQ(names_in(first), std::set<std::string>{picture});
    lumenfold_test::write_file(first / picture, "P6\n1 1\n255\nabc");

    const fs::path second = lumenfold_test::make_scratch_folder("sample_pictures/second");
    lumenfold_test::write_sample_pictures(second, picture);
    EXPECT_EQ(read_file(second / picture), read_file(painted / picture));
}

TEST(SamplePictures, ANameThatIsNoSamplePictureIsRefused) {
    const fs::path folder = lumenfold_test::make_scratch_folder("sample_pictures/refused");
    EXPECT_THROW(lumenfold_test::write_sample_pictures(folder, "no such picture.ppm"),
                 std::runtime_error);
    EXPECT_TRUE(names_in(folder).empty());
}

}  // namespace
