// The folders of the build that the test kit works in. The build writes them into a source of
// its own (build_folders.cpp in the build folder), so that the test kit's other objects name no
// clone's folders and are the same, and cached once, in every clone.
#pragma once

namespace lumenfold_test::build_folders {

extern const char* const programs;      // bin/: every program, make_samples and the tests
extern const char* const scratch;       // the tests' scratch folders
extern const char* const sample_cache;  // the sample pictures, painted once per make_samples

}  // namespace lumenfold_test::build_folders
