// make_samples DIR [PICTURE ...]: writes our sample pictures, under the file names the
// programs read, into DIR (all of them, or only those named; a name that is no sample
// picture's is refused with exit status 2). Every picture is painted by code, the same bytes
// on every run.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "painters.hpp"

namespace {

bool is_sample(const char* file_name) {
    for (const samples::SamplePicture& picture : samples::sample_pictures()) {
        if (std::strcmp(picture.file_name, file_name) == 0) return true;
    }
    return false;
}

bool wanted(const char* file_name, int argc, char** argv) {
    if (argc <= 2) return true;
    for (int k = 2; k < argc; ++k) {
        if (std::strcmp(argv[k], file_name) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: make_samples DIR [PICTURE ...]" << std::endl;
        return 2;
    }
    // Every name is checked before anything is written, so a misspelt one writes nothing.
    for (int k = 2; k < argc; ++k) {
        if (is_sample(argv[k])) continue;
        std::cerr << "make_samples: no sample picture is called " << argv[k] << "; they are:";
        for (const samples::SamplePicture& picture : samples::sample_pictures())
            std::cerr << ' ' << picture.file_name;
        std::cerr << std::endl;
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << "Cannot write " << folder.string() << ": " << error.message() << std::endl;
        return 1;
    }
    int status = 0;
    for (const samples::SamplePicture& picture : samples::sample_pictures()) {
        if (!wanted(picture.file_name, argc, argv)) continue;
        const std::filesystem::path path = folder / picture.file_name;
        if (picture.paint().save(path.c_str())) {
            std::cout << "wrote " << path.string() << std::endl;
        } else {
            std::cerr << "Cannot write " << path.string() << std::endl;
            status = 1;
        }
    }
    return status;
}
