#include "program_run.hpp"

#include <fcntl.h>

#include <stdexcept>
#include <vector>

namespace lumenfold_test {
namespace fs = std::filesystem;

fs::path program_path(const std::string& name) {
    return fs::path(LUMENFOLD_BIN_DIR) / name;
}

fs::path make_scratch_folder(const std::string& test_name) {
    const fs::path folder = fs::path(LUMENFOLD_SCRATCH_DIR) / test_name;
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

void write_sample_pictures(const fs::path& folder, const std::string& picture) {
    const fs::path streams = folder.parent_path() / (folder.filename().string() + ".samples");
    fs::create_directories(streams);
    write_file(streams / "stdin", "");
    std::vector<std::string> argv = {program_path("make_samples").string(), folder.string()};
    if (!picture.empty()) argv.push_back(picture);
    if (run_in(folder, argv, streams / "stdin", streams / "stdout", streams / "stderr") != 0) {
        throw std::runtime_error("make_samples failed: " + read_file(streams / "stderr"));
    }
}

}  // namespace lumenfold_test
