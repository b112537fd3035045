/*
 * Checks the PPM reader and writer, and the picture record built on them, against real files in a
 * scratch folder. A typical test writes exact bytes, reads them through a helper that also
 * captures standard error, and compares pixels, sizes and messages in full. The writer's tests
 * look at the folder as well as the file: after a failure or a signal no temporary may remain.
 * Tests share one scratch folder for the whole run, so those that list a folder's contents make a
 * subfolder of their own and clear it first.
 */
#include "demo/ppm.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo/address_sanitizer.hpp"
#include "small_disk.hpp"

namespace {

namespace fs = std::filesystem;

// Each run of these tests has a scratch folder of its own, removed when the run ends: two suites
// (release and sanitizer builds, or two clones) may run at once on one machine.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::path(::testing::TempDir()) / "ppm_test.XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer;
        // afterwards pattern holds the real name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a scratch folder in " + ::testing::TempDir());
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        // With an error_code, remove_all reports a file system failure there instead of throwing;
        // an exception leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still refers to it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

fs::path scratch_file(const std::string& name) {
    // Made on the first call and removed at normal exit. A forked child must therefore leave
    // through _exit, or it would delete the folder its parent is still using.
    static const ScratchFolder folder;
    return folder.path() / name;
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller reads it.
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
    demo::PixelBuffer pixels;
    // No file gives a size of −7, so finding it after a read shows that the reader left the
    // outputs alone.
    int width = -7;
    int height = -7;
    std::string err;
};

ReadResult read(const fs::path& path) {
    ReadResult result;
    ::testing::internal::CaptureStderr();
    // Only this call runs under the capture. googletest allows one capture of standard error at a
    // time, so it has to end before another read begins.
    result.pixels = demo::read_ppm(path.c_str(), result.width, result.height);
    result.err = ::testing::internal::GetCapturedStderr();
    return result;
}

std::vector<int> bytes_of(const ReadResult& r) {
    // Needs a picture that was read, with a byte count that fits in int. Multiplying from the
    // width keeps 0 x 1000000000 at zero, whereas 1000000000 × 3 would overflow. The bytes become
    // ints, so a failed comparison prints numbers instead of characters.
    return {r.pixels.get(), r.pixels.get() + r.width * 3 * r.height};
}

// The line the reader writes about path: its name, then what it found.
std::string about(const fs::path& path, const std::string& what) {
    return path.string() + ": " + what + "\n";
}

std::set<std::string> names_in(const fs::path& folder) {
    // A set is sorted, so comparisons do not depend on the order in which the folder lists its
    // entries. Subfolders are named but not entered.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

TEST(Ppm, WritesTheHeaderAndBytesAndReadsThemBack) {
    // The samples include line feed, carriage return, blank and zero. The first is a line feed
    // directly after the header's own, which a reader that skipped every blank after the maximum
    // would lose.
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
        std::vector<std::string> notes = {};  // the reader's lines about the file on stderr
    };
    // Each bytes list has width × 3 × height entries. In the short CR LF case 6 bytes are due, but
    // after the CR only LF, a, b, c and d remain: the sixth is zero, and both notes appear, in
    // that order.
    const Case cases[] = {
        {"several blanks", "P6 \t\n 2\n\n  1 \t255\nabcdef", 2, 1, {'a', 'b', 'c', 'd', 'e', 'f'}},
        {"maximum 65535, still one byte a sample",
         "P6\n1 1\n65535\nxyz",
         1,
         1,
         {'x', 'y', 'z'},
         {"maximum 65535; samples are read as one byte each"}},
        // Only the CR ends the header: the LF becomes the first byte, the last byte stays in
        // the file.
        {"CR LF after the maximum",
         "P6\n1 1\n255\r\nuv",
         1,
         1,
         {'\n', 'u', 'v'},
         {"header lines end with CR LF; the pixels are read one byte late"}},
        {"CR LF and the block one byte short",
         "P6\n2 1\n255\r\nabcd",
         2,
         1,
         {'\n', 'a', 'b', 'c', 'd', 0},
         {"header lines end with CR LF; the pixels are read one byte late",
          "5 of 6 pixel bytes; the rest is black"}},
        {"a CR alone ends the header", "P6\n1 1\n255\rxyz", 1, 1, {'x', 'y', 'z'}},
        {"0 x 0", "P6\n0 0\n255\n", 0, 0, {}, {"0 x 0 is a picture with no pixels"}},
        {"0 x 5", "P6\n0 5\n255\n", 0, 5, {}, {"0 x 5 is a picture with no pixels"}},
        {"5 x 0", "P6\n5 0\n255\n", 5, 0, {}, {"5 x 0 is a picture with no pixels"}},
        {"0 x 1000000000",
         "P6\n0 1000000000\n255\n",
         0,
         1000000000,
         {},
         {"0 x 1000000000 is a picture with no pixels"}},
        {"shorter than promised",
         "P6\n2 1\n255\nabcd",
         2,
         1,
         {'a', 'b', 'c', 'd', 0, 0},
         {"4 of 6 pixel bytes; the rest is black"}},
        {"header alone",
         "P6\n1 1\n255\n",
         1,
         1,
         {0, 0, 0},
         {"0 of 3 pixel bytes; the rest is black"}},
        {"maximum 1 and short",
         "P6\n1 1\n1\nx",
         1,
         1,
         {'x', 0, 0},
         {"maximum 1; samples are read as one byte each", "1 of 3 pixel bytes; the rest is black"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = scratch_file("variant.ppm");
        write_bytes(path, c.file);
        const ReadResult r = read(path);
        ASSERT_NE(r.pixels, nullptr);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
        EXPECT_EQ(bytes_of(r), c.bytes);
        // The notes are joined and compared with all of standard error, so a missing, extra or
        // reordered line fails, and a case without notes demands silence.
        std::string notes;
        for (const std::string& note : c.notes) notes += about(path, note);
        EXPECT_EQ(r.err, notes);
    }
}

TEST(Ppm, ZeroesWhatAShortFileDoesNotFillEvenInReusedMemory) {
    // Memory just freed is handed out again for an array of the same size: fill it first, so
    // a reader that left the rest unset would show these bytes.
    { std::fill_n(std::make_unique<std::uint8_t[]>(48).get(), 48, std::uint8_t{0xab}); }
    const fs::path path = scratch_file("short.ppm");
    write_bytes(path, "P6\n4 4\n255\nabc");
    const ReadResult r = read(path);
    ASSERT_NE(r.pixels, nullptr);
    // 4 × 3 × 4 = 48 bytes, the same size as the array filled and freed above.
    std::vector<int> expected(48, 0);
    expected[0] = 'a';
    expected[1] = 'b';
    expected[2] = 'c';
    EXPECT_EQ(bytes_of(r), expected);
    EXPECT_EQ(r.err, about(path, "3 of 48 pixel bytes; the rest is black"));
}

TEST(Ppm, RefusesWhatItCannotRead) {
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    // 32768 × 3 × 21846 = 2147549184 is past 2147483647, while one row fewer, 2147450880, would
    // fit. The width 4294967297 is 2^32 + 1: cut to 32 bits it would become 1, and the three bytes
    // that follow would pass for a valid 1 x 1 picture.
    const Case cases[] = {
        {"empty file", "", "is empty"},
        {"plain-text P3", "P3\n1 1\n255\n1 2 3\n",
         "starts with P3, not P6 (convert it to binary PPM)"},
        {"grey-scale P5", "P5\n1 1\n255\nx", "starts with P5, not P6 (convert it to binary PPM)"},
        {"leading blank", " P6\n1 1\n255\nxyz", "does not start with P6"},
        {"one byte", "P", "does not start with P6"},
        {"comment line", "P6\n# made by hand\n1 1\n255\nxyz", "header is not three numbers"},
        {"truncated header", "P6\n12", "header is not three numbers"},
        {"non-digit", "P6\nwide 1\n255\nxyz", "header is not three numbers"},
        {"negative width", "P6\n-1 1\n255\nxyz", "negative size"},
        {"negative height", "P6\n1 -1\n255\nxyz", "negative size"},
        {"byte count over 2^31 - 1", "P6\n32768 21846\n255\n", "32768 x 21846 is too large"},
        // 2147483647 × 3 × 2147483647 does not even fit in 64 bits.
        {"both sizes at int's maximum", "P6\n2147483647 2147483647\n255\n",
         "2147483647 x 2147483647 is too large"},
        {"width past 32 bits", "P6\n4294967297 1\n255\n", "header is not three numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = scratch_file("refused.ppm");
        write_bytes(path, c.file);
        const ReadResult r = read(path);
        EXPECT_EQ(r.pixels, nullptr);
        EXPECT_EQ(r.err, "Not P6 PPM file\n" + about(path, c.reason));
        EXPECT_EQ(r.width, -7);
        EXPECT_EQ(r.height, -7);
    }
    const fs::path nowhere = scratch_file("no such file.ppm");
    const ReadResult missing = read(nowhere);
    EXPECT_EQ(missing.pixels, nullptr);
    EXPECT_EQ(missing.err, "Not P6 PPM file\n" + about(nowhere, "No such file or directory"));

    // On Linux a folder can be opened for reading and only the read itself fails, so this is a
    // different path from the missing file above.
    const fs::path folder = scratch_file("a folder.ppm");
    fs::create_directories(folder);
    const ReadResult directory = read(folder);
    EXPECT_EQ(directory.pixels, nullptr);
    EXPECT_EQ(directory.err, "Not P6 PPM file\n" + about(folder, "is a directory"));
}

// The largest resident size the process has reached so far, in bytes.
long peak_resident_bytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. The peak never falls, so the difference between two
    // calls is growth beyond the earlier peak, not the memory in use now.
    return usage.ru_maxrss * 1024L;
}

TEST(Ppm, LargestByteCountThatFitsIsAcceptedAndCostsOnlyWhatTheFileHolds) {
    // 32767 × 3 × 21845 = 2147385345 fits in a signed 32-bit integer. The 21-byte file holds
    // two of them: the rest of the 2 GB is never touched, so it takes no memory.
    write_bytes(scratch_file("large.ppm"), "P6\n32767 21845\n255\nab");
    // Has to be taken before the read, as the peak afterwards includes it.
    const long peak_before = peak_resident_bytes();
    const ReadResult r = read(scratch_file("large.ppm"));
    if (!DEMO_ADDRESS_SANITIZER) {
        // 64 MiB leaves room for ordinary allocations yet is far below the 2 GB that clearing the
        // whole array would touch. AddressSanitizer keeps memory of its own for bookkeeping, so
        // the limit is not applied there.
        EXPECT_LT(peak_resident_bytes() - peak_before, 64L << 20);
    }
    ASSERT_NE(r.pixels, nullptr);
    EXPECT_EQ(r.pixels[0], 'a');
    EXPECT_EQ(r.pixels[1], 'b');
    // The last index, 2147385345 − 1: the array really has its full length and reads as zero at
    // the far end.
    EXPECT_EQ(r.pixels[2147385344], 0);
    EXPECT_EQ(r.err,
              about(scratch_file("large.ppm"), "2 of 2147385345 pixel bytes; the rest is black"));
}

TEST(Ppm, WriteReportsAFileThatCannotBeCreated) {
    const std::uint8_t pixel[] = {1, 2, 3};
    const fs::path path = scratch_file("no such folder") / "out.ppm";
    EXPECT_FALSE(demo::write_ppm(pixel, 1, 1, path.c_str()));
    EXPECT_FALSE(fs::exists(path));
}

TEST(Ppm, WriteReportsAFullDisk) {
    const std::uint8_t pixel[] = {1, 2, 3};
    // On Linux /dev/full opens normally and fails each write with "no space left". The picture is
    // only 14 bytes, so a writer that buffers meets the error no earlier than its flush, and must
    // still report it.
    EXPECT_FALSE(demo::write_ppm(pixel, 1, 1, "/dev/full"));
}

TEST(Ppm, AFailedWriteKeepsTheOldPictureAndLeavesNothingBehind) {
    const fs::path folder = scratch_file("small_disk");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const lumenfold_test::SmallDisk disk(folder);
    // Mounting can be refused on some machines; the test is then skipped instead of counted as a
    // failure.
    if (!disk.refusal().empty()) GTEST_SKIP() << "cannot mount a small disk: " << disk.refusal();
    const fs::path path = folder / "out.ppm";
    const std::uint8_t old_pixel[] = {7, 8, 9};
    // The old picture has to be in place before the disk is filled, or there would be nothing to
    // keep.
    ASSERT_TRUE(demo::write_ppm(old_pixel, 1, 1, path.c_str()));
    disk.fill();

    const std::vector<std::uint8_t> pixels(3 * 64 * 64, 200);
    EXPECT_FALSE(demo::write_ppm(pixels.data(), 64, 64, path.c_str()));
    EXPECT_EQ(read_bytes(path), "P6\n1 1\n255\n\x07\x08\x09");
    // Beside the picture only the file that fills the disk may be left; a third name would be an
    // abandoned temporary.
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"filler", "out.ppm"}));
}

TEST(Ppm, ASignalDuringTheWriteRemovesTheTemporary) {
    // A child writes a 64 MB picture; the signal reaches it as soon as its temporary appears.
    // The write lasts tens of milliseconds: a signal that comes later still, on a busy machine,
    // finds the picture written, and the child is made again.
    constexpr int width = 4096;
    // 4096 × 3 × 5462 = 67117056 bytes, just over 64 MiB.
    constexpr int height = 5462;
    constexpr int attempts = 10;
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        const fs::path folder = scratch_file("signalled");
        const fs::path path = folder / "big.ppm";
        std::set<std::string> while_writing;
        int status = 0;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            // An attempt that came too late leaves big.ppm behind. Without clearing, the wait
            // below would end at once and the signal could arrive before the new child has made
            // its temporary.
            fs::remove_all(folder);
            fs::create_directories(folder);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            // The child ends with _exit, which skips the destructors of static objects, so the
            // shared scratch folder survives, and the child never goes on to run the remaining
            // tests.
            if (child == 0) {
                const demo::PixelBuffer pixels = demo::blank_picture(width, height);
                ::_exit(demo::write_ppm(pixels.get(), width, height, path.c_str()) ? 0 : 1);
            }
            // The time limit keeps a child that never creates a file from hanging the test; the
            // size check after the loop then fails.
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (fs::is_empty(folder) && std::chrono::steady_clock::now() < give_up) {
                ::usleep(200);
            }
            // Listed before the signal is sent, since the temporary should be gone afterwards.
            while_writing = names_in(folder);
            ::kill(child, signal_number);
            // Waiting for the child to end makes the later look at the folder final: nothing is
            // still writing or removing files there.
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (WIFSIGNALED(status)) break;
        }

        // During the write there is one file, named after the picture plus a dot and a suffix. The
        // name big.ppm itself would fail the prefix check, as it lacks the final dot.
        ASSERT_EQ(while_writing.size(), 1u);
        EXPECT_EQ(while_writing.begin()->substr(0, 8), "big.ppm.");
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the write ended before the signal came, " << attempts << " times";
        // Clean-up must not swallow the signal: the parent has to see a death by that same signal,
        // not an ordinary exit code.
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

TEST(Ppm, WriteReplacesWhatASymbolicLinkPointsAt) {
    const fs::path folder = scratch_file("linked");
    fs::remove_all(folder);
    fs::create_directories(folder / "pictures");
    write_bytes(folder / "pictures" / "real.ppm", "old");
    // A relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("pictures/real.ppm", folder / "out.ppm");

    const std::uint8_t pixel[] = {1, 2, 3};
    ASSERT_TRUE(demo::write_ppm(pixel, 1, 1, (folder / "out.ppm").c_str()));
    // Renaming a temporary onto the link's path would turn the link into a plain file and leave
    // the real picture old; this and the next check rule out both.
    EXPECT_TRUE(fs::is_symlink(folder / "out.ppm"));
    EXPECT_EQ(read_bytes(folder / "pictures" / "real.ppm"), "P6\n1 1\n255\n\x01\x02\x03");
    EXPECT_EQ(names_in(folder / "pictures"), (std::set<std::string>{"real.ppm"}));
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"out.ppm", "pictures"}));
}

TEST(Ppm, NewPictureFollowsTheUmaskAndAnOldOneKeepsItsMode) {
    const fs::path folder = scratch_file("modes");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::uint8_t pixel[] = {1, 2, 3};
    // The umask belongs to the whole process, so it is put back before the first ASSERT, which
    // could return early and leave it changed for later tests.
    const mode_t saved = ::umask(027);
    const bool created = demo::write_ppm(pixel, 1, 1, (folder / "new.ppm").c_str());
    write_bytes(folder / "old.ppm", "old");
    // 0604 tells the outcomes apart: a newly created file would get 0666 without 027, that is
    // 0640, and 0604 put through the umask would become 0600.
    fs::permissions(folder / "old.ppm", fs::perms(0604));
    const bool replaced = demo::write_ppm(pixel, 1, 1, (folder / "old.ppm").c_str());
    ::umask(saved);

    ASSERT_TRUE(created);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(fs::status(folder / "new.ppm").permissions(), fs::perms(0640));
    EXPECT_EQ(fs::status(folder / "old.ppm").permissions(), fs::perms(0604));
    EXPECT_EQ(read_bytes(folder / "old.ppm"), "P6\n1 1\n255\n\x01\x02\x03");
}

TEST(RgbImageRecord, WrongMagicIsOnlyAWarning) {
    const fs::path path = scratch_file("p5.ppm");
    write_bytes(path, "P5\n1 1\n255\nxyz");
    ::testing::internal::CaptureStderr();
    // read_ppm returns no pixels for a P5 file, but this constructor prints the same two lines and
    // still loads the samples.
    const demo::RgbImage picture(path.c_str());
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "Not P6 PPM file\n" + about(path, "starts with P5, not P6 (convert it to binary PPM)"));
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width, 1);
    EXPECT_EQ(picture.pixels[2], 'z');
}

TEST(RgbImageRecord, MissingFileLeavesTheRecordEmptyWithOneMessage) {
    ::testing::internal::CaptureStderr();
    const demo::RgbImage picture(scratch_file("missing.ppm").c_str());
    // Comparing the whole text shows that the reason is printed once, not again by the record.
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "Not P6 PPM file\n" + about(scratch_file("missing.ppm"), "No such file or directory"));
    EXPECT_FALSE(picture.loaded());
    EXPECT_EQ(picture.width, 0);
    EXPECT_EQ(picture.height, 0);
}

TEST(RgbImageRecord, PictureWithoutMemoryIsNamedInWhatIsThrown) {
    // The sanitizer's allocator ends the program on a request it cannot serve.
    if (DEMO_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer ends a failed allocation itself";
    // 2147483647 × 3 × 1000000 bytes, 6 PB, are more than any machine has.
    try {
        // The byte count, about 6.4e15, still fits in 64 bits, so it is the allocation that fails
        // and not the multiplication. Another exception type would pass the handler below and fail
        // the test.
        const demo::RgbImage picture(2147483647, 1000000);
        ADD_FAILURE() << "no exception";
    } catch (const demo::PictureMemoryExhausted& exhausted) {
        EXPECT_STREQ(exhausted.what(), "Not enough memory for a 2147483647 x 1000000 picture");
    }
}

TEST(RgbImageRecord, SavesWhatItHolds) {
    demo::RgbImage picture(2, 1);
    // 2 × 3 × 1 = 6 samples with values 10 to 15, which are the bytes 0a to 0f expected after the
    // header.
    for (int k = 0; k < 6; ++k) picture.pixels[k] = static_cast<std::uint8_t>(k + 10);
    const fs::path path = scratch_file("record.ppm");
    ASSERT_TRUE(picture.save(path.c_str()));
    EXPECT_EQ(read_bytes(path), "P6\n2 1\n255\n\x0a\x0b\x0c\x0d\x0e\x0f");
}

}  // namespace
