// Linked into the coverage build's programs only. gcov's counts are written when a program
// exits; a window that is ended by SIGTERM would lose them, so the signal first writes them,
// then ends the program as the signal would have (same exit status).
#include <csignal>

extern "C" void __gcov_dump(void);

namespace {

void write_counts_and_end(int signal_number) {
    __gcov_dump();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

[[maybe_unused]] const bool installed = (std::signal(SIGTERM, write_counts_and_end), true);

}  // namespace
