// Runs a built program as a user would: in a scratch folder of its own, standard input from a
// given text, standard output and error captured, exit status kept.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.hpp"  // read_file, write_file

namespace lumenfold_test {

struct ProgramRun {
    int exit_status = -1;  // the program's exit status, or 128 + signal number
    std::string out;
    std::string err;
};

// The path of a built program (or helper such as make_samples) in the build's bin/ folder.
std::filesystem::path program_path(const std::string& name);

// A new, empty folder for one test, removed by nobody: it stays for a look after a failure.
std::filesystem::path make_scratch_folder(const std::string& test_name);

// Runs program `name` with `folder` as its working directory and `input` as standard input.
ProgramRun run_program(const std::string& name, const std::filesystem::path& folder,
                       const std::string& input = "\n");

// Runs program `name` as run_program does, standard input at its end, with its address space
// limited to `kibibytes` (as ulimit -v limits it).
ProgramRun run_in_little_memory(const std::string& name, const std::filesystem::path& folder,
                                long kibibytes);

// Writes our sample pictures (all of them, or the one named) into folder. One picture is a copy
// of the one that make_samples paints once for the build.
void write_sample_pictures(const std::filesystem::path& folder, const std::string& picture = "");

// Program `name`'s run on our untouched sample `pictures`, as run_program makes it with standard
// input at its end: made once for each build of the program and of make_samples, and kept in
// the build tree for every later test, in this process or another, to share.
ProgramRun sample_run(const std::string& name, const std::vector<std::string>& pictures);

// The banner every program prints first.
inline const std::string banner = "Lumenfold\nDemo program\n\n\n";

}  // namespace lumenfold_test
