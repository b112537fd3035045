// Emscripten starts its processes with the file-creation mask 0777, so every file a program
// creates would have no permissions at all; a native program started from a shell has 022.
#include <sys/stat.h>

namespace {

[[maybe_unused]] const bool usual_umask = [] {
    ::umask(022);
    return true;
}();

}  // namespace
