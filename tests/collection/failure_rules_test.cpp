// The failure rules of every console program, stated once as a table over the programs: a
// picture that cannot be read is refused with the reader's message and its reason, the work is
// skipped (the narration stops where the reading began, then the prompt) and the status is 1;
// an output that cannot be written is named, the old picture stays and the status is 1;
// standard output that cannot be written is a failure too (a closed pipe keeps its ordinary
// SIGPIPE end); a short picture is read with one line about it and status 0.
// Each case runs the built program as a user would, in a scratch folder of its own, and
// compares it with the program's own run on our untouched sample pictures (made once for each
// build of the program and shared by its cases): the narration there is each program's run
// test's to check.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "collection_programs.hpp"
#include "demo/address_sanitizer.hpp"
#include "demo/ppm.hpp"
#include "empty_pictures.hpp"
#include "program_run.hpp"
#include "small_disk.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;

// The console programs, from their gallery entries: the pictures each reads and writes.
using lumenfold_collection::console_programs;
using lumenfold_collection::ConsoleProgram;

// weavegrow reads its sample as a record: a wrong magic is only a warning there.
const std::set<std::string> wrong_magic_only_warns = {"weavegrow"};

const std::string prompt = "Press Return key\n";

// A picture that cannot be read, and the reason the reader gives after its name.
struct BadInput {
    const char* what;
    const char* bytes;  // the file's content; null: no file at all, or a folder in its place
    bool folder;
    const char* reason;
    bool wrong_magic;  // a picture the record form reads on from, after its warning
};

const BadInput bad_inputs[] = {
    {"missing", nullptr, false, "No such file or directory", false},
    {"a folder", nullptr, true, "is a directory", false},
    {"empty", "", false, "is empty", false},
    {"P3", "P3\n1 1\n255\n0 0 0\n", false, "starts with P3, not P6 (convert it to binary PPM)",
     true},
    {"P5", "P5\n1 1\n255\n\x7f", false, "starts with P5, not P6 (convert it to binary PPM)", true},
    {"comment line", "P6\n# made by hand\n1 1\n255\nabc", false, "header is not three numbers",
     false},
    {"truncated header", "P6\n512", false, "header is not three numbers", false},
    {"negative size", "P6\n-4 4\n255\n", false, "negative size", false},
    {"too large", "P6\n70000 70000\n255\n", false, "70000 x 70000 is too large", false},
};

enum class Fault {
    bad_input,         // one input (or every one) as bad_inputs says
    short_input,       // one input cut short after 3000 pixel bytes
    output_folder,     // a folder in the output's place
    full_disk,         // the output on a full 200 KB disk, an older picture there before
    output_dev_full,   // the output name a link to /dev/full
    stdout_closed,     // standard output closed
    stdout_dev_full,   // standard output /dev/full
    stdout_no_reader,  // standard output a pipe whose reader has gone
};

// What is left in the output's place after the run.
enum class Left { nothing, picture, old_picture, folder, link_to_dev_full };

struct Case {
    std::string what;
    const ConsoleProgram* program;
    Fault fault;
    int status;
    Left left;
    std::vector<const BadInput*> bad = {};  // for bad_input: each input's fault, null: good
    int short_input = -1;                   // for short_input: which input
};

constexpr int short_byte_count = 3000;
const std::string old_picture = "P6\n1 1\n255\nold";

std::string refusal(const std::string& input, const BadInput& bad) {
    return "Not P6 PPM file\n" + input + ": " + bad.reason + "\n";
}

std::vector<Case> failure_cases() {
    std::vector<Case> cases;
    for (const ConsoleProgram& p : console_programs) {
        const auto add = [&](const std::string& what, Fault fault, int status, Left left) -> Case& {
            cases.push_back({p.name + (": " + what), &p, fault, status, left});
            return cases.back();
        };
        for (std::size_t k = 0; k < p.reads.size(); ++k) {
            for (const BadInput& bad : bad_inputs) {
                if (bad.wrong_magic && wrong_magic_only_warns.contains(p.name)) continue;
                std::vector<const BadInput*> faults(p.reads.size(), nullptr);
                faults[k] = &bad;
                add(p.reads[k] + ' ' + bad.what, Fault::bad_input, 1, Left::nothing).bad = faults;
            }
            add(p.reads[k] + " short", Fault::short_input, 0, Left::picture).short_input =
                static_cast<int>(k);
        }
        if (p.reads.size() > 1) {
            add("every input missing", Fault::bad_input, 1, Left::nothing).bad =
                std::vector<const BadInput*>(p.reads.size(), &bad_inputs[0]);
        }
        if (!p.output.empty()) {
            add("a folder in the output's place", Fault::output_folder, 1, Left::folder);
            add("full disk", Fault::full_disk, 1, Left::old_picture);
            add("output linked to /dev/full", Fault::output_dev_full, 1, Left::link_to_dev_full);
        }
        // The work is done and its picture written; only the narration is lost.
        const Left left = p.output.empty() ? Left::nothing : Left::picture;
        add("standard output closed", Fault::stdout_closed, 1, left);
        add("standard output /dev/full", Fault::stdout_dev_full, 1, left);
        // SIGPIPE ends the program at its first line, the banner.
        add("standard output a pipe nobody reads", Fault::stdout_no_reader, 128 + 13,
            Left::nothing);
    }
    return cases;
}

// GoogleTest names a failing case by this.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// The case's name as a test name: letters and digits, the rest underscores.
std::string test_name(const Case& c) {
    std::string name;
    for (const char ch : c.what) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// Runs program `name` in folder through the shell, with standard input at its end and
// standard output redirected as `redirection` says (shell syntax). run_program takes a path
// as well as a program's name.
lumenfold_test::ProgramRun run_redirected(const std::string& name, const fs::path& folder,
                                          const std::string& redirection) {
    const std::string script =
        "exec '" + lumenfold_test::program_path(name).string() + "' </dev/null " + redirection;
    return lumenfold_test::run_program("/bin/sh", folder, script + "\n");
}

// The pixel bytes that a picture's header promises (width × height × 3).
int promised_bytes(const std::string& picture) {
    std::istringstream header(picture);
    std::string magic;
    int width = 0;
    int height = 0;
    header >> magic >> width >> height;
    return width * height * 3;
}

// Whether `out` is the narration of a run that stopped where the reading began: a part of the
// sample run's narration that ends at a line's end, says more than the banner, and then the
// prompt.
testing::AssertionResult stops_where_reading_began(const std::string& out,
                                                   const std::string& sample_out) {
    const std::string before = out.substr(0, out.size() - std::min(out.size(), prompt.size()));
    if (out.ends_with(prompt) && before.size() > banner.size() && before.ends_with('\n') &&
        sample_out.starts_with(before)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "narration\n"
                                       << out << "is not the start of the sample run's\n"
                                       << sample_out << "then the prompt";
}

class FailureRules : public ::testing::TestWithParam<Case> {};

TEST_P(FailureRules, Hold) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    const ConsoleProgram& p = *c.program;
    const fs::path base = lumenfold_test::make_scratch_folder("failure_rules/" + test_name(c));
    const lumenfold_test::ProgramRun sample = lumenfold_test::sample_run(p.name, p.reads);
    ASSERT_EQ(sample.exit_status, 0) << sample.err;
    const fs::path folder = base / "run";
    fs::create_directories(folder);

    std::optional<lumenfold_test::SmallDisk> disk;
    if (c.fault == Fault::full_disk) {
        disk.emplace(folder);
        if (!disk->refusal().empty()) {
            GTEST_SKIP() << "cannot mount a small disk: " << disk->refusal();
        }
    }

    // The inputs: our samples, except where the case spoils one.
    std::string expected_err;
    for (std::size_t k = 0; k < p.reads.size(); ++k) {
        const std::string& input = p.reads[k];
        const fs::path path = folder / input;
        const BadInput* bad = c.fault == Fault::bad_input ? c.bad[k] : nullptr;
        if (bad) {
            if (bad->folder) fs::create_directory(path);
            if (bad->bytes) lumenfold_test::write_file(path, bad->bytes);
            expected_err += refusal(input, *bad);
        } else if (c.fault == Fault::full_disk) {
            // The samples do not fit on the small disk: they are reached through links.
            lumenfold_test::write_sample_pictures(base, input);
            fs::create_symlink(base / input, path);
        } else {
            lumenfold_test::write_sample_pictures(folder, input);
        }
        if (static_cast<int>(k) == c.short_input) {
            const std::string whole = lumenfold_test::read_file(path);
            std::size_t header_end = 0;
            for (int line = 0; line < 3; ++line) header_end = whole.find('\n', header_end) + 1;
            lumenfold_test::write_file(path, whole.substr(0, header_end + short_byte_count));
            expected_err += input + ": " + std::to_string(short_byte_count) + " of " +
                            std::to_string(promised_bytes(whole)) +
                            " pixel bytes; the rest is black\n" + sample.err;
        }
    }
    const fs::path output = p.output.empty() ? fs::path() : folder / p.output;
    if (c.fault == Fault::output_folder) fs::create_directory(output);
    if (c.fault == Fault::output_dev_full) fs::create_symlink("/dev/full", output);
    if (c.fault == Fault::full_disk) {
        lumenfold_test::write_file(output, old_picture);
        disk->fill();
    }
    if (c.fault == Fault::stdout_no_reader) {
        // A named pipe is opened for reading and writing, then for writing alone, and the first
        // is closed: what is left writes into a pipe with no reader.
        ASSERT_EQ(::mkfifo((base / "pipe").c_str(), 0600), 0);
    }
    const std::set<std::string> names_before = names_in(folder);

    lumenfold_test::ProgramRun run;
    switch (c.fault) {
        case Fault::stdout_closed:
            run = run_redirected(p.name, folder, ">&-");
            break;
        case Fault::stdout_dev_full:
            run = run_redirected(p.name, folder, ">/dev/full");
            break;
        case Fault::stdout_no_reader:
            run = run_redirected(p.name, folder,
                                 "3<>'" + (base / "pipe").string() + "' 4>'" +
                                     (base / "pipe").string() + "' 3<&- >&4 4>&-");
            break;
        default:
            run = lumenfold_test::run_program(p.name, folder, "");
            break;
    }
    EXPECT_EQ(run.exit_status, c.status);
    switch (c.fault) {
        case Fault::bad_input:
            EXPECT_TRUE(stops_where_reading_began(run.out, sample.out));
            break;
        case Fault::short_input:
            EXPECT_EQ(run.out, sample.out);
            break;
        case Fault::output_folder:
        case Fault::full_disk:
        case Fault::output_dev_full:
            EXPECT_EQ(run.out, sample.out);
            expected_err = sample.err + "Cannot write " + p.output + "\n";
            break;
        case Fault::stdout_closed:
        case Fault::stdout_dev_full:
            EXPECT_EQ(run.out, "");
            expected_err = sample.err + "Cannot write standard output\n";
            break;
        case Fault::stdout_no_reader:
            EXPECT_EQ(run.out, "");
            break;
    }
    EXPECT_EQ(run.err, expected_err);

    // Nothing else is left in the folder: no temporary file, no half-written picture.
    std::set<std::string> names_after = names_before;
    if (c.left == Left::picture) names_after.insert(p.output);
    EXPECT_EQ(names_in(folder), names_after);
    switch (c.left) {
        case Left::nothing:
            if (!p.output.empty()) {
                EXPECT_FALSE(fs::exists(fs::symlink_status(output)));
            }
            break;
        case Left::picture:
            EXPECT_EQ(lumenfold_test::read_file(output).substr(0, 3), "P6\n");
            break;
        case Left::old_picture:
            EXPECT_EQ(lumenfold_test::read_file(output), old_picture);
            break;
        case Left::folder:
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(output)));
            break;
        case Left::link_to_dev_full:
            ASSERT_TRUE(fs::is_symlink(output));
            EXPECT_EQ(fs::read_symlink(output), "/dev/full");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(ConsolePrograms, FailureRules, ::testing::ValuesIn(failure_cases()),
                         [](const auto& info) { return test_name(info.param); });

// Whether text is a whole P6 picture: its header, then exactly the pixel bytes it declares.
testing::AssertionResult whole_picture(const std::string& text) {
    int width = -1;
    int height = -1;
    int end = 0;
    if (std::sscanf(text.c_str(), "P6\n%d %d\n255\n%n", &width, &height, &end) != 2 || end == 0)
        return testing::AssertionFailure() << "no P6 header: " << text.substr(0, 40);
    const std::size_t pixel_bytes = text.size() - static_cast<std::size_t>(end);
    if (pixel_bytes != demo::picture_bytes(width, height))
        return testing::AssertionFailure()
               << width << " x " << height << " with " << pixel_bytes << " pixel bytes";
    return testing::AssertionSuccess();
}

// A picture with no pixels, in place of any input of any program that reads pictures, is read
// with one line about it, and no program walks its empty rows or columns for long; what it
// writes is a whole picture (each program's own test says which).
TEST(EmptyPictures, AreReadWithALineAndGiveAWholeResultAtOnce) {
    for (const ConsoleProgram& p : console_programs) {
        for (const std::string& input : p.reads) {
            std::vector<std::string> others;
            for (const std::string& other : p.reads)
                if (other != input) others.push_back(other);
            for (const auto& empty :
                 lumenfold_test::runs_on_empty_pictures(p.name, input, others, p.output)) {
                SCOPED_TRACE(p.name + " on " + input + ", " +
                             lumenfold_test::size_text(empty.shape));
                EXPECT_EQ(empty.run.exit_status, 0);
                EXPECT_EQ(empty.run.err.substr(0, empty.run.err.find('\n') + 1),
                          input + ": " + lumenfold_test::size_text(empty.shape) +
                              " is a picture with no pixels\n");
                EXPECT_TRUE(whole_picture(empty.output));
                EXPECT_LT(empty.took.count(), 5.0);
            }
        }
    }
}

// Memory that runs out: a 19-byte file that declares 26754 x 26754 (2.1 GB) is refused by the
// reader with one line, then the prompt and status 1; no std::bad_alloc abort.
TEST(MemoryThatRunsOut, RefusesAPictureWithOneLine) {
    if (DEMO_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer reserves more than the limit";
    for (const ConsoleProgram& p : console_programs) {
        if (p.reads.empty()) continue;
        SCOPED_TRACE(p.name);
        const fs::path base = lumenfold_test::make_scratch_folder("memory/" + p.name);
        const lumenfold_test::ProgramRun sample = lumenfold_test::sample_run(p.name, p.reads);
        const fs::path folder = base / "run";
        fs::create_directories(folder);
        for (const std::string& input : p.reads)
            lumenfold_test::write_sample_pictures(folder, input);
        lumenfold_test::write_file(folder / p.reads[0], "P6\n26754 26754\n255\n");

        // A 1.5 GB address space.
        const auto run = lumenfold_test::run_in_little_memory(p.name, folder, 1500000);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_TRUE(stops_where_reading_began(run.out, sample.out));
        EXPECT_EQ(run.err, "Not enough memory for a 26754 x 26754 picture\n");
        EXPECT_FALSE(fs::exists(folder / p.output));
    }
}

}  // namespace
