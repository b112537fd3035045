/*
 * Starts, waits for and ends child processes, and moves whole files to and from strings. A pid
 * that spawn returns is the caller's to reap, once, through a wait_for_child form or end_child.
 * Both waiting forms reduce the wait status to one int through status_of.
 */
#include "child_process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace lumenfold_test {
namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

constexpr milliseconds poll_interval{10};
constexpr milliseconds linger{5000};  // how long an ended process may take to go

// Exit status 3 stays 3; an end by SIGTERM (15) gives 128 + 15 = 143.
int status_of(int wait_status) {
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

}  // namespace

Descriptor::~Descriptor() {
    reset();
}

void Descriptor::reset() {
    if (fd_ >= 0) close(fd_);
    // With -1 stored, a second reset or the destructor closes nothing.
    fd_ = -1;
}

Descriptor open_file(const fs::path& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    return Descriptor(fd);
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<int>& inherited,
            const fs::path& folder, char** environment, Lifetime lifetime) {
    // These pointers borrow argv's strings, and the list is built before the fork because
    // allocating is not async-signal-safe.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    if (environment == nullptr) environment = environ;
    // The child writes errno here when it cannot start; a successful exec closes it unwritten.
    int exec_failed[2];
    if (pipe2(exec_failed, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        if (lifetime == Lifetime::own) {
            setsid();
        } else {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            // If the starter died before prctl took effect, no signal would come; a changed parent
            // pid reveals that.
            if (getppid() != parent) _exit(127);
        }
        for (int target = 0; target < static_cast<int>(inherited.size()); ++target) {
            // dup2 onto itself would keep close-on-exec set.
            if (inherited[target] == target) {
                fcntl(target, F_SETFD, 0);
            } else {
                dup2(inherited[target], target);
            }
        }
        // Nothing else of the starter's stays open in the program: a pipe that the starter's
        // own reader waits on must close when the starter ends.
        close_range(static_cast<unsigned>(inherited.size()), ~0U, CLOSE_RANGE_CLOEXEC);
        // The folder changes first, so a relative program path is resolved from there; a failure
        // of either call leaves its errno for the pipe.
        if (chdir(folder.c_str()) == 0) execvpe(args[0], args.data(), environment);
        const int error = errno;
        [[maybe_unused]] const ssize_t written = write(exec_failed[1], &error, sizeof error);
        _exit(127);
    }
    // While the parent held this end open, the read below could not see end of file after a
    // successful exec.
    close(exec_failed[1]);
    int error = 0;
    // Blocks until exec closes the pipe (0 bytes) or the child's errno arrives.
    const bool failed = pid < 0 || read(exec_failed[0], &error, sizeof error) > 0;
    close(exec_failed[0]);
    if (failed) {
        // The child that reported the error is reaped here, since the caller gets no pid.
        if (pid > 0) waitpid(pid, nullptr, 0);
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
    }
    return pid;
}

int wait_for_child(pid_t pid) {
    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    return status_of(wait_status);
}

std::optional<int> wait_for_child(pid_t pid, milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int wait_status = 0;
        // Polled before the deadline is checked, so a zero timeout still looks once.
        if (waitpid(pid, &wait_status, WNOHANG) == pid) return status_of(wait_status);
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(poll_interval);
    }
}

int end_child(pid_t pid) {
    kill(pid, SIGTERM);
    if (const auto status = wait_for_child(pid, linger)) return *status;
    // SIGKILL cannot be caught or ignored, so the wait after it needs no timeout.
    kill(pid, SIGKILL);
    return wait_for_child(pid);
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

}  // namespace lumenfold_test
