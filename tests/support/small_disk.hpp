// A small file system of its own for a test that needs a full disk: a 200 KB tmpfs mounted on
// a folder for the test's length. Mounting needs root; an ordinary user gets the refusal's
// reason, for the test to skip with.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace lumenfold_test {

class SmallDisk {
  public:
    // Mounts on folder, which must exist and be empty.
    explicit SmallDisk(const std::filesystem::path& folder) : folder_(folder) {
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=200k") != 0) {
            refusal_ = std::strerror(errno);
        }
    }
    ~SmallDisk() {
        if (refusal_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Why the mount failed, or empty when the disk is there.
    const std::string& refusal() const { return refusal_; }

    // Writes a file named "filler" that takes up all the space left.
    void fill() const {
        std::ofstream filler(folder_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

  private:
    std::filesystem::path folder_;
    std::string refusal_;
};

}  // namespace lumenfold_test
