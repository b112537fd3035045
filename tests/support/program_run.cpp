#include "program_run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

extern char** environ;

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

std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
}

namespace {

int run_in(const fs::path& folder, const std::vector<std::string>& argv, const fs::path& in,
           const fs::path& out, const fs::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + argv[0]);

    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
