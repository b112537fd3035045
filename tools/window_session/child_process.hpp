// Starting a program as a child process and reading the files it leaves, for the tests and the
// window tools: the one place that forks, waits and reads a whole file.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lumenfold_test {

// A file descriptor that closes itself.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset();

  private:
    int fd_;
};

// Opens `path` with `flags` (O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, …), closed on exec; throws
// std::runtime_error when it cannot.
Descriptor open_file(const std::filesystem::path& path, int flags);

// How long a child may run: until the process that started it dies, or on its own.
enum class Lifetime { starter, own };

// Starts argv[0] (searched on PATH when it has no slash) with `environment` (the test's own
// when null), the descriptors `inherited[k]` as its descriptors 0, 1, 2, … (and no others) and
// `folder` as its working directory. A child of the starter's lifetime gets SIGTERM when the
// starting process dies, so a crashed test leaves nothing running; one of its own lifetime runs
// in a session of its own, out of reach of the starter's terminal and death. Throws
// std::runtime_error, with the reason, when it cannot start.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<int>& inherited,
            const std::filesystem::path& folder, char** environment = nullptr,
            Lifetime lifetime = Lifetime::starter);

// The exit status of child `pid` once it ends (128 + signal number when a signal ended it).
int wait_for_child(pid_t pid);
// The same within `timeout`, or nothing when it still runs then.
std::optional<int> wait_for_child(pid_t pid, std::chrono::milliseconds timeout);
// Ends child `pid`: SIGTERM, then SIGKILL if it is still there after a while; its exit status.
int end_child(pid_t pid);

// The whole file (empty when it cannot be read), and a file made of exactly `bytes`.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

}  // namespace lumenfold_test
