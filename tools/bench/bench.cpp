// bench [--runs N] [SIZE ...]: how fast each console image program runs. Every program whose
// gallery entry says "console image" runs on our sample pictures at their own size, then on the
// same pictures enlarged to SIZE × SIZE (default 1024, 4096 and 8192), each time as a whole
// process that writes its output, in a scratch folder (removed at the end). A program that
// writes without reading runs at its own size only; a size that would take over 20 s at the
// program's rate on the sample is left out. Prints a table: program, picture size, median
// seconds of N runs (default 7), megapixels per second, the I/O floor (median seconds of
// io_floor reading the same inputs and writing outputs of the same sizes) with the program's
// time over it, and, when valgrind is on the PATH, the instructions per pixel that callgrind
// counts at 1024 × 1024 (or on the sample, where the program does not run at that size). Exit
// status 1 when a program failed, 2 for a wrong command line.
//
// The ratio is the median of N pairs, each a run of the program and, right after it, a run of
// io_floor, so that both see the same machine: on a shared machine the speed of a core drifts
// by a third within a minute, which a ratio of two medians taken apart would count as the
// program's. A pair that is not counted comes first, so that no counted run pays for the
// pictures just written or the programs' first load.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "child_process.hpp"
#include "demo/ppm.hpp"
#include "painters.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int counted_size = 1024;          // the size at which callgrind counts instructions
constexpr double longest_run_seconds = 20;  // a size whose run would take longer is left out

struct Program {
    std::string name;
    std::vector<std::string> reads;
    std::vector<std::string> writes;
};

std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) result.push_back(word);
    return result;
}

// The console image programs in the order of topics.txt, each topic's programs by name, with
// the pictures their gallery entries say they read and write.
std::vector<Program> image_programs(const fs::path& root) {
    std::vector<Program> programs;
    std::ifstream topics(root / "topics.txt");
    for (std::string line; std::getline(topics, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<fs::path> entries;
        for (const auto& folder : fs::directory_iterator(root / words(line)[0] / "prog")) {
            if (fs::exists(folder.path() / "gallery.txt")) entries.push_back(folder.path());
        }
        std::sort(entries.begin(), entries.end());
        for (const fs::path& folder : entries) {
            std::map<std::string, std::string> fields;
            std::ifstream entry(folder / "gallery.txt");
            for (std::string field; std::getline(entry, field);) {
                const auto colon = field.find(':');
                if (colon != std::string::npos) {
                    fields[field.substr(0, colon)] = field.substr(colon + 1);
                }
            }
            if (words(fields["kind"]) != std::vector<std::string>{"console", "image"}) continue;
            programs.push_back(
                {folder.filename().string(), words(fields["reads"]), words(fields["writes"])});
        }
    }
    return programs;
}

// The picture scaled to size × size, each pixel taking the nearest one of the original.
demo::RgbImage enlarged(const demo::RgbImage& picture, int size) {
    demo::RgbImage result(size, size);
    const demo::ConstPictureView from = picture.view();
    const demo::PictureView to = result.view();
    for (int y = 0; y < size; ++y) {
        const int source_y = static_cast<int>(std::int64_t{y} * from.height / size);
        for (int x = 0; x < size; ++x) {
            const int source_x = static_cast<int>(std::int64_t{x} * from.width / size);
            std::copy_n(from.at(source_x, source_y), 3, to.at(x, y));
        }
    }
    return result;
}

struct Outcome {
    int status = 0;
    double seconds = 0;
};

// Runs argv in folder, standard input empty, standard output and error into files there.
Outcome run(const std::vector<std::string>& argv, const fs::path& folder) {
    const lumenfold_test::Descriptor input = lumenfold_test::open_file("/dev/null", O_RDONLY);
    const int write_flags = O_WRONLY | O_CREAT | O_TRUNC;
    const lumenfold_test::Descriptor out =
        lumenfold_test::open_file(folder / "stdout.txt", write_flags);
    const lumenfold_test::Descriptor err =
        lumenfold_test::open_file(folder / "stderr.txt", write_flags);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = lumenfold_test::spawn(argv, {input.get(), out.get(), err.get()}, folder);
    const int status = lumenfold_test::wait_for_child(pid);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {status, elapsed.count()};
}

struct Size {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The width and height a picture's header states; 0 × 0 when it cannot be read.
Size picture_size(const fs::path& file) {
    std::ifstream picture(file, std::ios::binary);
    std::string magic;
    Size size;
    if (!(picture >> magic >> size.width >> size.height)) return {};
    return size;
}

// The pixels of the largest of the pictures in folder, read from their headers.
std::int64_t largest_picture(const fs::path& folder, const std::vector<std::string>& files) {
    std::int64_t largest = 0;
    for (const std::string& file : files) {
        const Size size = picture_size(folder / file);
        largest = std::max(largest, size.width * size.height);
    }
    return largest;
}

// The io_floor command for a program in folder: its inputs, and outputs named floor-<name>
// of the sizes the program's own outputs have.
std::vector<std::string> floor_command(const Program& program, const fs::path& folder) {
    std::vector<std::string> argv{(fs::path(LUMENFOLD_BIN_DIR) / "io_floor").string()};
    argv.insert(argv.end(), program.reads.begin(), program.reads.end());
    argv.push_back("--writes");
    for (const std::string& file : program.writes) {
        const Size size = picture_size(folder / file);
        argv.insert(argv.end(),
                    {"floor-" + file, std::to_string(size.width), std::to_string(size.height)});
    }
    return argv;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool on_path(const std::string& command) {
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');) {
        if (access((fs::path(folder) / command).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The instructions callgrind counts for one run of the program in folder.
std::optional<std::int64_t> instructions(const fs::path& program, const fs::path& folder) {
    const Outcome outcome =
        run({"valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program.string()},
            folder);
    if (outcome.status != 0) return std::nullopt;
    std::ifstream log(folder / "stderr.txt");
    for (std::string line; std::getline(log, line);) {
        const auto at = line.find("Collected : ");
        if (at != std::string::npos) return std::stoll(line.substr(at + 12));
    }
    return std::nullopt;
}

// The folder for the scratch pictures: /dev/shm where it is a tmpfs, else the system's temporary
// folder. On a disk, the outputs of one run are still being written back during the next ones
// and the kernel throttles a writer with many dirty pages, which lengthens runs by chance; in
// memory, every run makes the same system calls and page copies and nothing else.
fs::path scratch_parent() {
    struct statfs shared_memory {};
    if (::statfs("/dev/shm", &shared_memory) == 0 && shared_memory.f_type == TMPFS_MAGIC) {
        return "/dev/shm";
    }
    return fs::temp_directory_path();
}

struct Settings {
    int runs = 7;
    std::vector<int> sizes;
};

std::optional<Settings> parse(int argc, char** argv) {
    Settings settings;
    for (int k = 1; k < argc; ++k) {
        const std::string word = argv[k];
        char* end = nullptr;
        if (word == "--runs" && k + 1 < argc) {
            settings.runs = static_cast<int>(std::strtol(argv[++k], &end, 10));
            if (*end != '\0' || settings.runs < 1) return std::nullopt;
        } else {
            const long size = std::strtol(argv[k], &end, 10);
            if (*end != '\0' || size < 16 || size > 16384) return std::nullopt;
            settings.sizes.push_back(static_cast<int>(size));
        }
    }
    if (settings.sizes.empty()) settings.sizes = {counted_size, 4096, 8192};
    return settings;
}

class Bench {
  public:
    Bench(Settings settings, fs::path scratch)
        : settings_(std::move(settings)),
          scratch_(std::move(scratch)),
          count_instructions_(on_path("valgrind")) {
        for (const samples::SamplePicture& picture : samples::sample_pictures()) {
            samples_.emplace(picture.file_name, picture.paint());
        }
    }

    // Times one program at every size; false when a run failed.
    bool measure(const Program& program) {
        const fs::path folder = scratch_ / program.name;
        fs::create_directories(folder);
        const bool ok = row(program, folder, 0);
        if (!ok || program.reads.empty()) return ok;
        for (const int size : settings_.sizes) {
            if (expected_seconds(size) > longest_run_seconds) {
                std::printf("%-13s %13s   left out: about %.0f s at its rate on the sample\n",
                            program.name.c_str(), size_text(size).c_str(), expected_seconds(size));
                continue;
            }
            if (!row(program, folder, size)) return false;
        }
        fs::remove_all(folder);
        return true;
    }

  private:
    // Writes the inputs at size (0: their own), runs the program and prints its row.
    bool row(const Program& program, const fs::path& folder, int size) {
        for (const std::string& file : program.reads) {
            const demo::RgbImage& sample = samples_.at(file);
            const fs::path path = folder / file;
            const bool written =
                size == 0 ? sample.save(path.c_str()) : enlarged(sample, size).save(path.c_str());
            if (!written) throw std::runtime_error("cannot write " + path.string());
        }
        const fs::path binary = fs::path(LUMENFOLD_BIN_DIR) / program.name;
        std::vector<double> seconds;
        std::vector<double> floor_seconds;
        std::vector<double> ratios;
        for (int k = -1; k < settings_.runs; ++k) {
            const Outcome outcome = run({binary.string()}, folder);
            if (outcome.status != 0) {
                std::printf("%-13s failed with exit status %d; its messages are in %s\n",
                            program.name.c_str(), outcome.status, folder.c_str());
                return false;
            }
            const Outcome floor_run = run(floor_command(program, folder), folder);
            if (floor_run.status != 0) {
                std::printf("%-13s io_floor failed with exit status %d; its messages are in %s\n",
                            program.name.c_str(), floor_run.status, folder.c_str());
                return false;
            }
            if (k < 0) continue;  // the pair not counted
            seconds.push_back(outcome.seconds);
            floor_seconds.push_back(floor_run.seconds);
            ratios.push_back(outcome.seconds / floor_run.seconds);
        }
        const double program_seconds = median(seconds);
        const double io_floor_seconds = median(floor_seconds);
        std::vector<std::string> pictures = program.reads;
        pictures.insert(pictures.end(), program.writes.begin(), program.writes.end());
        const std::int64_t pixels = largest_picture(folder, pictures);
        if (size == 0) {
            sample_seconds_ = program_seconds;
            sample_pixels_ = static_cast<double>(largest_picture(folder, program.reads));
        }

        // Instructions at the counted size, or on the sample where the program does not run
        // at that size.
        std::string counted;
        const bool counts_here = size == counted_size ||
                                 (size == 0 && (program.reads.empty() || !runs_at_counted_size()));
        if (count_instructions_ && counts_here) {
            if (const auto total = instructions(binary, folder)) {
                char text[32];
                std::snprintf(text, sizeof text, "%10.1f", static_cast<double>(*total) / pixels);
                counted = text;
            }
        }
        std::printf("%-13s %13s %9.3f %9.1f %9.3f %6.2f %s\n", program.name.c_str(),
                    size == 0 ? "sample" : size_text(size).c_str(), program_seconds,
                    pixels / program_seconds / 1e6, io_floor_seconds, median(ratios),
                    counted.c_str());
        std::fflush(stdout);
        for (const std::string& file : program.writes) {
            fs::remove(folder / file);
            fs::remove(folder / ("floor-" + file));
        }
        return true;
    }

    // The seconds a run at size would take at the program's rate on the sample: a lower bound
    // where the work grows faster than the picture (weavegrow's search).
    double expected_seconds(int size) const {
        return sample_seconds_ * size * size / sample_pixels_;
    }

    // Whether the program runs at the counted size.
    bool runs_at_counted_size() const {
        const auto& sizes = settings_.sizes;
        return std::find(sizes.begin(), sizes.end(), counted_size) != sizes.end() &&
               expected_seconds(counted_size) <= longest_run_seconds;
    }

    static std::string size_text(int size) {
        return std::to_string(size) + " x " + std::to_string(size);
    }

    Settings settings_;
    fs::path scratch_;
    bool count_instructions_;
    std::map<std::string, demo::RgbImage> samples_;
    double sample_seconds_ = 0;
    double sample_pixels_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Settings> settings = parse(argc, argv);
    if (!settings) {
        std::cerr << "usage: bench [--runs N] [SIZE ...]   (sizes from 16 to 16384)" << std::endl;
        return 2;
    }
    const fs::path scratch_place = scratch_parent();
    std::string pattern = (scratch_place / "lumenfold-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::cerr << "Cannot make a scratch folder in " << scratch_place << std::endl;
        return 1;
    }
    const fs::path scratch = pattern;

    Bench bench(*settings, scratch);
    const bool counting = on_path("valgrind");
    std::printf("%-13s %13s %9s %9s %9s %6s %s\n", "program", "picture", "seconds", "Mpx/s",
                "floor s", "ratio", counting ? "  instr/px" : "");
    bool ok = true;
    for (const Program& program : image_programs(LUMENFOLD_SOURCE_DIR)) {
        try {
            ok = bench.measure(program) && ok;
        } catch (const std::exception& error) {
            std::printf("%-13s %s\n", program.name.c_str(), error.what());
            ok = false;
        }
    }
    std::printf(
        "Whole-process medians of %d runs, one thread, pictures in %s; Mpx/s counts the "
        "largest picture a program reads or writes.\n"
        "floor s: io_floor reading the same inputs and writing outputs of the same sizes, run "
        "after each of the program's runs; ratio: the median of the program's seconds over "
        "the floor's, run by run.\n",
        settings->runs, scratch_place.c_str());
    if (counting) {
        std::printf("instr/px: callgrind's count for one run at %d x %d, or on the sample.\n",
                    counted_size, counted_size);
    } else {
        std::printf("valgrind is not installed: no instruction counts.\n");
    }
    if (ok) fs::remove_all(scratch);
    return ok ? 0 : 1;
}
