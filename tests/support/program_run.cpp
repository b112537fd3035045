#include "program_run.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "build_folders.hpp"

namespace lumenfold_test {
namespace fs = std::filesystem;

fs::path program_path(const std::string& name) {
    return fs::path(build_folders::programs) / name;
}

fs::path make_scratch_folder(const std::string& test_name) {
    const fs::path folder = fs::path(build_folders::scratch) / test_name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

namespace {

// Runs argv in `folder` with standard input from file `in` and the output streams to `out` and
// `err`; its exit status.
int run_in(const fs::path& folder, const std::vector<std::string>& argv, const fs::path& in,
           const fs::path& out, const fs::path& err) {
    const Descriptor input = open_file(in, O_RDONLY);
    const Descriptor output = open_file(out, O_WRONLY | O_CREAT | O_TRUNC);
    const Descriptor errors = open_file(err, O_WRONLY | O_CREAT | O_TRUNC);
    return wait_for_child(spawn(argv, {input.get(), output.get(), errors.get()}, folder));
}

}  // namespace

ProgramRun run_program(const std::string& name, const fs::path& folder, const std::string& input) {
    // The captured streams live beside the scratch folder, so they never show up among the
    // files a program writes.
    const fs::path streams = folder.parent_path() / (folder.filename().string() + ".streams");
    fs::create_directories(streams);
    write_file(streams / "stdin", input);
    ProgramRun run;
    run.exit_status = run_in(folder, {program_path(name).string()}, streams / "stdin",
                             streams / "stdout", streams / "stderr");
    run.out = read_file(streams / "stdout");
    run.err = read_file(streams / "stderr");
    return run;
}

ProgramRun run_in_little_memory(const std::string& name, const fs::path& folder, long kibibytes) {
    return run_program("/bin/sh", folder,
                       "ulimit -v " + std::to_string(kibibytes) + "; exec '" +
                           program_path(name).string() + "' </dev/null\n");
}

namespace {

// Runs make_samples: `picture` (all of them when empty) into `target`. Its output streams go
// beside `folder`, the test's scratch folder, like run_program's.
void paint(const fs::path& folder, const fs::path& target, const std::string& picture) {
    const fs::path streams = folder.parent_path() / (folder.filename().string() + ".samples");
    fs::create_directories(streams);
    write_file(streams / "stdin", "");
    std::vector<std::string> argv = {program_path("make_samples").string(), target.string()};
    if (!picture.empty()) argv.push_back(picture);
    if (run_in(target, argv, streams / "stdin", streams / "stdout", streams / "stderr") != 0) {
        throw std::runtime_error("make_samples failed: " + read_file(streams / "stderr"));
    }
}

// A built file's size and time of writing, as a folder name: a rebuilt file has a new one.
std::string build_identity(const fs::path& file) {
    return std::to_string(fs::file_size(file)) + "-" +
           std::to_string(std::chrono::file_clock::to_sys(fs::last_write_time(file))
                              .time_since_epoch()
                              .count());
}

// Makes `folder` if it is new; its siblings, if so, are what older builds left, and go.
void make_clearing_older(const fs::path& folder) {
    if (!fs::create_directories(folder)) return;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder.parent_path())) {
        if (entry.path() != folder) fs::remove_all(entry.path(), ignored);
    }
}

// Painting a picture costs far more than copying it (most of all in the sanitizer build), so
// each picture is painted once for each make_samples into a folder of the build tree, named by
// its identity: a rebuilt make_samples paints them afresh.
fs::path sample_cache() {
    const fs::path cache =
        fs::path(build_folders::sample_cache) / build_identity(program_path("make_samples"));
    make_clearing_older(cache);
    return cache;
}

// A new name for a folder of this process's own in `place`, to make something in.
fs::path making_folder(const fs::path& place) {
    static int made = 0;
    return place / ("making-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
}

// Paints `picture` into the cache. Tests run side by side (ctest -j), so each paints into a
// folder of its own and moves the picture into place: the others see a whole picture or none.
// Two that paint the same picture at once write the same bytes, and the later move replaces the
// earlier in one step.
void paint_into_cache(const fs::path& folder, const fs::path& cache, const std::string& picture) {
    const fs::path painting = making_folder(cache);
    fs::create_directories(painting);
    try {
        paint(folder, painting, picture);
        fs::rename(painting / picture, cache / picture);
    } catch (...) {
        std::error_code ignored;
        fs::remove_all(painting, ignored);
        throw;
    }
    fs::remove_all(painting);
}

// Runs program `name` on the sample pictures and keeps what it said in `kept`: written whole in
// a folder of its own, then moved into place in one step, so that a test ended part way leaves
// no half a run for the others.
void make_sample_run(const std::string& name, const std::vector<std::string>& pictures,
                     const fs::path& build, const fs::path& kept) {
    const fs::path making = making_folder(build);
    const fs::path folder = making / "run";
    fs::create_directories(folder);
    for (const std::string& picture : pictures) write_sample_pictures(folder, picture);
    const ProgramRun run = run_program(name, folder, "");
    // Only what the run said is kept: its folder and captured streams go.
    for (const auto& entry : fs::directory_iterator(making)) fs::remove_all(entry.path());
    write_file(making / "status", std::to_string(run.exit_status));
    write_file(making / "stdout", run.out);
    write_file(making / "stderr", run.err);
    fs::rename(making, kept);
}

}  // namespace

void write_sample_pictures(const fs::path& folder, const std::string& picture) {
    // All of them at once, or a name that is no plain file name, is painted straight into the
    // folder: only single pictures are cached, and make_samples says what it makes of the rest.
    if (picture.empty() || fs::path(picture).has_parent_path() || picture.starts_with('.')) {
        paint(folder, folder, picture);
        return;
    }
    const fs::path cache = sample_cache();
    if (!fs::exists(cache / picture)) paint_into_cache(folder, cache, picture);
    // A copy, never a link: a test that spoils its picture must not spoil the cache.
    fs::create_directories(folder);
    fs::copy_file(cache / picture, folder / picture, fs::copy_options::overwrite_existing);
}

ProgramRun sample_run(const std::string& name, const std::vector<std::string>& pictures) {
    // Kept under the sample cache (so new samples drop it too), in a folder for each build of
    // the program, one for each set of pictures.
    std::string pictures_key = "on";
    for (const std::string& picture : pictures) pictures_key += " " + picture;
    const fs::path build =
        sample_cache() / "sample_runs" / name / build_identity(program_path(name));
    make_clearing_older(build);
    const fs::path kept = build / pictures_key;
    if (!fs::exists(kept)) {
        // Tests run side by side (ctest -j): the first to get here makes the run while the
        // others wait for the lock, then find it made.
        const Descriptor lock = open_file(build / "making.lock", O_RDONLY | O_CREAT);
        ::flock(lock.get(), LOCK_EX);
        if (!fs::exists(kept)) make_sample_run(name, pictures, build, kept);
    }
    return {std::stoi(read_file(kept / "status")), read_file(kept / "stdout"),
            read_file(kept / "stderr")};
}

}  // namespace lumenfold_test
