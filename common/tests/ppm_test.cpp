#include "demo/ppm.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path scratch_file(const std::string& name) {
    return fs::path(::testing::TempDir()) / name;
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Reads path, capturing standard error.
struct ReadResult {
    std::unique_ptr<std::uint8_t[]> pixels;
    int width = -7;
    int height = -7;
    std::string err;
};

ReadResult read(const fs::path& path) {
    ReadResult result;
    ::testing::internal::CaptureStderr();
    result.pixels = demo::read_ppm(path.c_str(), result.width, result.height);
    result.err = ::testing::internal::GetCapturedStderr();
    return result;
}

std::vector<int> bytes_of(const ReadResult& r) {
    return {r.pixels.get(), r.pixels.get() + r.width * 3 * r.height};
}

TEST(Ppm, WritesTheHeaderAndBytesAndReadsThemBack) {
    const std::uint8_t pixels[] = {10, 13, 0, 255, 10, 13, 1, 2, 3, 13, 10, 32, 4, 5, 6, 7, 8, 9};
    const fs::path path = scratch_file("round_trip.ppm");
    ASSERT_TRUE(demo::write_ppm(pixels, 3, 2, path.c_str()));
    EXPECT_EQ(read_bytes(path),
              "P6\n3 2\n255\n" + std::string(std::begin(pixels), std::end(pixels)));

    const ReadResult r = read(path);
    ASSERT_NE(r.pixels, nullptr);
    EXPECT_EQ(r.width, 3);
    EXPECT_EQ(r.height, 2);
    EXPECT_EQ(bytes_of(r), std::vector<int>(std::begin(pixels), std::end(pixels)));
    EXPECT_EQ(r.err, "");
}

TEST(Ppm, AcceptsHeaderVariants) {
    struct Case {
        const char* what;
        std::string file;
        int width, height;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {"several blanks", "P6 \t\n 2\n\n  1 \t255\nabcdef", 2, 1, {'a', 'b', 'c', 'd', 'e', 'f'}},
        {"maximum 65535, still one byte a sample", "P6\n1 1\n65535\nxyz", 1, 1, {'x', 'y', 'z'}},
        // Only the CR ends the header: the LF becomes the first byte and the last is zero.
        {"CR LF after the maximum", "P6\n1 1\n255\r\nuv", 1, 1, {'\n', 'u', 'v'}},
        {"0 x 0", "P6\n0 0\n255\n", 0, 0, {}},
        {"shorter than promised", "P6\n2 1\n255\nabcd", 2, 1, {'a', 'b', 'c', 'd', 0, 0}},
    };
    for (const Case& c : cases) {
        const fs::path path = scratch_file("variant.ppm");
        write_bytes(path, c.file);
        const ReadResult r = read(path);
        ASSERT_NE(r.pixels, nullptr) << c.what;
        EXPECT_EQ(r.width, c.width) << c.what;
        EXPECT_EQ(r.height, c.height) << c.what;
        EXPECT_EQ(bytes_of(r), c.bytes) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
    }
}

TEST(Ppm, RefusesWhatItCannotRead) {
    struct Case {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"plain-text P3", "P3\n1 1\n255\n1 2 3\n"},
        {"grey-scale P5", "P5\n1 1\n255\nx"},
        {"leading blank", " P6\n1 1\n255\nxyz"},
        {"comment line", "P6\n# made by hand\n1 1\n255\nxyz"},
        {"truncated header", "P6\n12"},
        {"non-digit", "P6\nwide 1\n255\nxyz"},
        {"negative width", "P6\n-1 1\n255\nxyz"},
        {"negative height", "P6\n1 -1\n255\nxyz"},
        {"byte count over 2^31 - 1", "P6\n32768 21846\n255\n"},
        // 2147483647 × 3 × 2147483647 does not even fit in 64 bits.
        {"both sizes at int's maximum", "P6\n2147483647 2147483647\n255\n"},
        {"width past 32 bits", "P6\n4294967297 1\n255\n"},
    };
    for (const Case& c : cases) {
        const fs::path path = scratch_file("refused.ppm");
        write_bytes(path, c.file);
        const ReadResult r = read(path);
        EXPECT_EQ(r.pixels, nullptr) << c.what;
        EXPECT_EQ(r.err, "Not P6 PPM file\n") << c.what;
        EXPECT_EQ(r.width, -7) << c.what;
        EXPECT_EQ(r.height, -7) << c.what;
    }
    const ReadResult missing = read(scratch_file("no such file.ppm"));
    EXPECT_EQ(missing.pixels, nullptr);
    EXPECT_EQ(missing.err, "Not P6 PPM file\n");
}

TEST(Ppm, LargestByteCountThatFitsIsAccepted) {
    // 32767 × 3 × 21845 = 2147385345 fits in a signed 32-bit integer.
    write_bytes(scratch_file("large.ppm"), "P6\n32767 21845\n255\nab");
    const ReadResult r = read(scratch_file("large.ppm"));
    ASSERT_NE(r.pixels, nullptr);
    EXPECT_EQ(r.pixels[0], 'a');
    EXPECT_EQ(r.pixels[1], 'b');
    EXPECT_EQ(r.pixels[2147385344], 0);
}

TEST(Ppm, WriteReportsAFileThatCannotBeCreated) {
    const std::uint8_t pixel[] = {1, 2, 3};
    const fs::path path = scratch_file("no such folder") / "out.ppm";
    EXPECT_FALSE(demo::write_ppm(pixel, 1, 1, path.c_str()));
    EXPECT_FALSE(fs::exists(path));
}

TEST(Ppm, WriteReportsAFullDisk) {
    const std::uint8_t pixel[] = {1, 2, 3};
    EXPECT_FALSE(demo::write_ppm(pixel, 1, 1, "/dev/full"));
}

TEST(RgbImageRecord, WrongMagicIsOnlyAWarning) {
    const fs::path path = scratch_file("p5.ppm");
    write_bytes(path, "P5\n1 1\n255\nxyz");
    ::testing::internal::CaptureStderr();
    const demo::RgbImage picture(path.c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Not P6 PPM file\n");
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width, 1);
    EXPECT_EQ(picture.pixels[2], 'z');
}

TEST(RgbImageRecord, MissingFileLeavesTheRecordEmptyWithOneMessage) {
    ::testing::internal::CaptureStderr();
    const demo::RgbImage picture(scratch_file("missing.ppm").c_str());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Not P6 PPM file\n");
    EXPECT_FALSE(picture.loaded());
    EXPECT_EQ(picture.width, 0);
    EXPECT_EQ(picture.height, 0);
}

TEST(RgbImageRecord, SavesWhatItHolds) {
    demo::RgbImage picture(2, 1);
    for (int k = 0; k < 6; ++k) picture.pixels[k] = static_cast<std::uint8_t>(k + 10);
    const fs::path path = scratch_file("record.ppm");
    ASSERT_TRUE(picture.save(path.c_str()));
    EXPECT_EQ(read_bytes(path), "P6\n2 1\n255\n\x0a\x0b\x0c\x0d\x0e\x0f");
}

}  // namespace
