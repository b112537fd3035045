// The failure rules of every console program, stated once as a table over the programs: a
// picture that cannot be read is refused with the reader's message and its reason, the work is
// skipped and the status is 1; an output that cannot be written is named, the old picture stays
// and the status is 1; standard output that cannot be written is a failure too (a closed pipe
// keeps its ordinary SIGPIPE end); a short picture is read with one line about it and status 0.
// Each case runs the built program as a user would, in a scratch folder of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "demo/address_sanitizer.hpp"
#include "program_run.hpp"
#include "small_disk.hpp"

namespace {

namespace fs = std::filesystem;
using lumenfold_test::banner;

// One of our sample pictures and the number of pixel bytes its header promises.
struct Picture {
    const char* name;
    int byte_count;
};

struct Program {
    const char* name;
    std::vector<Picture> inputs;  // the pictures it reads
    const char* output;           // the picture it writes, or null for a text program
    std::string refused_out;      // its standard output when an input is refused
    std::string out;              // its standard output on our sample pictures
    std::string err = "";         // its standard error on them
    bool wrong_magic_only_warns = false;
};

const std::string prompt = "Press Return key\n";
const std::string ringwarp_caption = ">Log-polar image converter utility program.\n";
const std::string planefront_caption = "Undo the perspective effect of a planar surface\n";
const std::string twinpane_captions = "Blend two pictures by homography\nCorvath\n";
const std::string globefold_caption = "Convert Latitude-Longitude to Spherical Map.\n";
const std::string lensdome_caption =
    "Spherical coordinates. Create a spherical image from a camera image.\n";
const std::string maskpass_caption = "Convolving an input image with a kernel.\n";
const std::string seedspread_captions =
    "Area Flood Filling Demo Using a Queue\n\nLoading image fillex.ppm\n";
const std::string weavegrow_caption =
    "I am creating 4 times larger texture now... Wait a bit please.\n";

const std::vector<Program> programs = {
    {"ringwarp",
     {{"cambridge512.ppm", 786432}},
     "logpolar.ppm",
     banner + ringwarp_caption + prompt,
     banner + ringwarp_caption + prompt},
    {"planefront",
     {{"newcourt.ppm", 2764800}},
     "planefront-newcourt.ppm",
     banner + planefront_caption + prompt,
     banner + planefront_caption +
         "Here is the computed homography used for rectifying the input image newcourt.ppm\n"
         "2.29691 -0.37953 455 \n"
         "-0.0577982 -2.59978 806 \n"
         "0.00156214 -0.000692113 1 \n" +
         prompt},
    {"twinpane",
     {{"bookcovers1.ppm", 2880000}, {"bookcovers2.ppm", 2880000}},
     "twinpane.ppm",
     banner + twinpane_captions + prompt,
     banner + twinpane_captions +
         "0.152627 -0.0173282 468.361 \n"
         "0.0381857 0.875163 16.8451 \n"
         "-0.000366869 3.75047e-05 1 \n" +
         prompt},
    {"globefold",
     {{"latlong.ppm", 1572864}},
     "spherical.ppm",
     banner + globefold_caption + prompt,
     banner + globefold_caption + prompt},
    {"lensdome",
     {{"normal120deg.ppm", 786432}},
     "sphericalimage.ppm",
     banner + lensdome_caption + prompt,
     banner + lensdome_caption + "focal length in pixels:147.802\n" + prompt,
     "Phi min:-60 max:60\nTheta min:-60 max:60\n"},
    {"maskpass",
     {{"convolution-input.ppm", 589824}},
     "convolution-result.ppm",
     banner + maskpass_caption + prompt,
     banner + maskpass_caption + prompt},
    {"seedspread",
     {{"fillex.ppm", 360000}},
     "floodfill-result.ppm",
     banner + seedspread_captions + prompt,
     banner + seedspread_captions + prompt},
    // weavegrow reads its sample as a record: a wrong magic is only a warning there.
    {"weavegrow",
     {{"texturesynthesis-input.ppm", 12288}},
     "texturesynthesis-output.ppm",
     banner + weavegrow_caption + prompt,
     banner + weavegrow_caption + prompt,
     "",
     true},
    {"ovalscan",
     {},
     "draw.ppm",
     "",
     banner +
         "Conics coefficients:\n"
         "0.985542 -0.457831 0.542169 -0.848193 -0.0963855 -1.77349\n"
         "Be patient this takes a while...\n"
         "0% done...\n9.76562% done...\n19.5312% done...\n29.2969% done...\n"
         "39.0625% done...\n48.8281% done...\n58.5938% done...\n68.3594% done...\n"
         "78.125% done...\n87.8906% done...\n97.6562% done...\n" +
         prompt},
    {"chirpring", {}, "chirpring.ppm", "", banner + "Create a zone plate image.\n" + prompt},
    {"nearestpaint",
     {},
     "nearestpaint.ppm",
     "",
     banner +
         "Compute a Voronoi diagram image by sampling at regular positions.\n"
         "Be patient!\nCompleted!\n" +
         prompt},
    // The text programs: only standard output can fail.
    {"gridunroll", {}, nullptr, "", ""},
    {"heapdrain", {}, nullptr, "", ""},
    {"limitprobe", {}, nullptr, "", ""},
    {"pairunroll", {}, nullptr, "", ""},
    {"roomledger", {}, nullptr, "", ""},
    {"orbcover", {}, nullptr, "", ""},
    {"pairalign", {}, nullptr, "", ""},
    {"tightround", {}, nullptr, "", ""},
};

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
    bad_input,         // one input (or both, for twinpane) as bad_inputs says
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
    const Program* program;
    Fault fault;
    int status;
    std::string out;
    std::string err;
    Left left;
    std::vector<const BadInput*> bad = {};  // for bad_input: each input's fault, null: good
    int short_input = -1;                   // for short_input: which input
};

constexpr int short_byte_count = 3000;
const std::string old_picture = "P6\n1 1\n255\nold";

std::string refusal(const Picture& input, const BadInput& bad) {
    return std::string("Not P6 PPM file\n") + input.name + ": " + bad.reason + "\n";
}

std::vector<Case> failure_cases() {
    std::vector<Case> cases;
    for (const Program& p : programs) {
        const auto add = [&](const std::string& what, Fault fault, int status,
                             const std::string& out, const std::string& err, Left left) -> Case& {
            cases.push_back({p.name + (": " + what), &p, fault, status, out, err, left});
            return cases.back();
        };
        for (std::size_t k = 0; k < p.inputs.size(); ++k) {
            const Picture& input = p.inputs[k];
            for (const BadInput& bad : bad_inputs) {
                if (bad.wrong_magic && p.wrong_magic_only_warns) continue;
                std::vector<const BadInput*> faults(p.inputs.size(), nullptr);
                faults[k] = &bad;
                add(std::string(input.name) + ' ' + bad.what, Fault::bad_input, 1, p.refused_out,
                    refusal(input, bad), Left::nothing)
                    .bad = faults;
            }
            const std::string counts = std::to_string(short_byte_count) + " of " +
                                       std::to_string(input.byte_count) + " pixel bytes";
            add(std::string(input.name) + " short", Fault::short_input, 0, p.out,
                input.name + (": " + counts) + "; the rest is black\n" + p.err, Left::picture)
                .short_input = static_cast<int>(k);
        }
        if (p.inputs.size() == 2) {
            const BadInput& missing = bad_inputs[0];
            add("both inputs missing", Fault::bad_input, 1, p.refused_out,
                refusal(p.inputs[0], missing) + refusal(p.inputs[1], missing), Left::nothing)
                .bad = {&missing, &missing};
        }
        if (p.output) {
            const std::string cannot = p.err + "Cannot write " + p.output + "\n";
            add("a folder in the output's place", Fault::output_folder, 1, p.out, cannot,
                Left::folder);
            add("full disk", Fault::full_disk, 1, p.out, cannot, Left::old_picture);
            add("output linked to /dev/full", Fault::output_dev_full, 1, p.out, cannot,
                Left::link_to_dev_full);
        }
        // The work is done and its picture written; only the narration is lost.
        const std::string cannot = p.err + "Cannot write standard output\n";
        const Left left = p.output ? Left::picture : Left::nothing;
        add("standard output closed", Fault::stdout_closed, 1, "", cannot, left);
        add("standard output /dev/full", Fault::stdout_dev_full, 1, "", cannot, left);
        // SIGPIPE ends the program at its first line, the banner.
        add("standard output a pipe nobody reads", Fault::stdout_no_reader, 128 + 13, "", "",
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

class FailureRules : public ::testing::TestWithParam<Case> {};

TEST_P(FailureRules, Hold) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    const Program& p = *c.program;
    const fs::path base = lumenfold_test::make_scratch_folder("failure_rules/" + test_name(c));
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
    for (std::size_t k = 0; k < p.inputs.size(); ++k) {
        const fs::path path = folder / p.inputs[k].name;
        const BadInput* bad = c.fault == Fault::bad_input ? c.bad[k] : nullptr;
        if (bad) {
            if (bad->folder) fs::create_directory(path);
            if (bad->bytes) lumenfold_test::write_file(path, bad->bytes);
        } else if (c.fault == Fault::full_disk) {
            // The samples do not fit on the small disk: they are reached through links.
            lumenfold_test::write_sample_pictures(base, p.inputs[k].name);
            fs::create_symlink(base / p.inputs[k].name, path);
        } else {
            lumenfold_test::write_sample_pictures(folder, p.inputs[k].name);
        }
        if (static_cast<int>(k) == c.short_input) {
            const std::string whole = lumenfold_test::read_file(path);
            std::size_t header_end = 0;
            for (int line = 0; line < 3; ++line) header_end = whole.find('\n', header_end) + 1;
            lumenfold_test::write_file(path, whole.substr(0, header_end + short_byte_count));
        }
    }
    const fs::path output = p.output ? folder / p.output : fs::path();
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
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);

    // Nothing else is left in the folder: no temporary file, no half-written picture.
    std::set<std::string> names_after = names_before;
    if (c.left == Left::picture) names_after.insert(p.output);
    EXPECT_EQ(names_in(folder), names_after);
    switch (c.left) {
        case Left::nothing:
            if (p.output) {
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

}  // namespace

namespace {

const Program& program_named(const std::string& name) {
    for (const Program& p : programs) {
        if (p.name == name) return p;
    }
    throw std::invalid_argument("no program " + name);
}

// A picture with no pixels is read with one line about it; the result is a picture with no
// pixels too, its header alone, and no program walks the empty rows or columns for long.
TEST(EmptyPictures, AreReadWithALineAndGiveAnEmptyResultAtOnce) {
    struct Shape {
        const char* header;   // the sizes as the header gives them
        const char* said;     // as the reader's line says them
        const char* doubled;  // weavegrow's result, twice the sides
    };
    const Shape shapes[] = {{"0 0", "0 x 0", "0 0"},
                            {"0 5", "0 x 5", "0 10"},
                            {"5 0", "5 x 0", "10 0"},
                            {"0 1000000000", "0 x 1000000000", "0 2000000000"},
                            {"1000000000 0", "1000000000 x 0", "2000000000 0"}};
    for (const char* name : {"ringwarp", "lensdome", "maskpass", "seedspread", "weavegrow"}) {
        const Program& p = program_named(name);
        const std::string input = p.inputs[0].name;
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(name) + " on " + shape.said);
            const fs::path folder = lumenfold_test::make_scratch_folder(
                std::string("empty_pictures/") + name + "_" + shape.header);
            lumenfold_test::write_file(folder / input,
                                       std::string("P6\n") + shape.header + "\n255\n");
            const auto start = std::chrono::steady_clock::now();
            const auto run = lumenfold_test::run_program(p.name, folder, "");
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

            EXPECT_EQ(run.exit_status, 0);
            EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
                      input + ": " + shape.said + " is a picture with no pixels\n");
            const std::string result_size =
                std::string(name) == "weavegrow" ? shape.doubled : shape.header;
            EXPECT_EQ(lumenfold_test::read_file(folder / p.output),
                      "P6\n" + result_size + "\n255\n");
            EXPECT_LT(took.count(), 5.0);
        }
    }
}

// Memory that runs out, under a 1.5 GB limit of the address space: a 19-byte file that
// declares 26754 x 26754 (2.1 GB) is refused by the reader with one line, and a picture the
// reader could hold (18918 x 18918, 1.07 GB) whose result has no room ends the program with one
// line too, status 1 and no std::bad_alloc abort, before any output is written.
TEST(MemoryThatRunsOut, EndsWithOneLineAndStatusOne) {
    if (DEMO_ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer reserves more than the limit";
    constexpr const char* limit = "ulimit -v 1500000";
    for (const Program& p : programs) {
        if (p.inputs.empty()) continue;
        SCOPED_TRACE(p.name);
        const fs::path folder =
            lumenfold_test::make_scratch_folder(std::string("memory/") + p.name + "_reader");
        for (std::size_t k = 1; k < p.inputs.size(); ++k) {
            lumenfold_test::write_sample_pictures(folder, p.inputs[k].name);
        }
        lumenfold_test::write_file(folder / p.inputs[0].name, "P6\n26754 26754\n255\n");
        const auto run = lumenfold_test::run_program(
            "/bin/sh", folder,
            std::string(limit) + "; exec '" + lumenfold_test::program_path(p.name).string() +
                "' </dev/null\n");
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.out, p.refused_out);
        EXPECT_EQ(run.err, "Not enough memory for a 26754 x 26754 picture\n");
        EXPECT_FALSE(fs::exists(folder / p.output));
    }

    const Program& ringwarp = program_named("ringwarp");
    const fs::path folder = lumenfold_test::make_scratch_folder("memory/ringwarp_result");
    lumenfold_test::write_file(folder / "cambridge512.ppm", "P6\n18918 18918\n255\n");
    const auto run = lumenfold_test::run_program(
        "/bin/sh", folder,
        std::string(limit) + "; exec '" + lumenfold_test::program_path("ringwarp").string() +
            "' </dev/null\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.out, banner + ringwarp_caption);
    EXPECT_EQ(run.err,
              "cambridge512.ppm: 0 of 1073672172 pixel bytes; the rest is black\n"
              "Not enough memory\n");
    EXPECT_FALSE(fs::exists(folder / ringwarp.output));
}

}  // namespace
