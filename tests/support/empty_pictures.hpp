// A program run on pictures with no pixels: each empty shape in place of one of its inputs, the
// other inputs our samples. The collection's failure rules check what holds for every program
// (the reader's line, the status, no long walk over empty rows); each program's own test checks
// the result it makes of them.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "program_run.hpp"

namespace lumenfold_test {

struct EmptyShape {
    int width;
    int height;
};

// Empty in one side or both, one of them the largest a header may hold with the other zero.
inline const std::vector<EmptyShape> empty_shapes = {
    {0, 0}, {0, 5}, {5, 0}, {0, 1000000000}, {1000000000, 0}};

struct EmptyRun {
    EmptyShape shape;
    ProgramRun run;
    std::chrono::duration<double> took;  // the whole process
    std::string output;                  // the picture it wrote, whole; empty if none
};

// "W x H", as the reader's line names a size.
std::string size_text(EmptyShape shape);

// The header of a width × height picture, all a picture with no pixels holds.
std::string ppm_header(int width, int height);

// Runs program, in a scratch folder for each shape, with an empty picture of that shape as
// input and our samples as its other inputs; output is the picture it writes.
std::vector<EmptyRun> runs_on_empty_pictures(const std::string& program, const std::string& input,
                                             const std::vector<std::string>& other_inputs,
                                             const std::string& output);

}  // namespace lumenfold_test
