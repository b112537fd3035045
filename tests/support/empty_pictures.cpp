/*
 * Feeds a program pictures that are all header and no pixels, one run after another in the order
 * of empty_shapes, and gathers what each run left behind. A run that fails is recorded like any
 * other, so judging the status, time and output is left to the caller.
 */
#include "empty_pictures.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace lumenfold_test {

namespace fs = std::filesystem;

std::string size_text(EmptyShape shape) {
    return std::to_string(shape.width) + " x " + std::to_string(shape.height);
}

std::string ppm_header(int width, int height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

std::vector<EmptyRun> runs_on_empty_pictures(const std::string& program, const std::string& input,
                                             const std::vector<std::string>& other_inputs,
                                             const std::string& output) {
    // The running test's name keeps its folders apart from another test's runs of the same
    // program, which the suite may run at the same time.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test_name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : "outside_a_test";
    std::vector<EmptyRun> runs;
    for (const EmptyShape& shape : empty_shapes) {
        // make_scratch_folder empties the folder first, so a picture left by an earlier run cannot
        // pass for this one's output.
        const fs::path folder =
            make_scratch_folder("empty_pictures/" + test_name + "/" + program + "_" + input + "_" +
                                std::to_string(shape.width) + "x" + std::to_string(shape.height));
        for (const std::string& other : other_inputs) write_sample_pictures(folder, other);
        write_file(folder / input, ppm_header(shape.width, shape.height));
        // The clock starts once the inputs are written, so preparing them does not count towards
        // took.
        const auto start = std::chrono::steady_clock::now();
        EmptyRun empty{shape, run_program(program, folder, ""), {}, ""};
        empty.took = std::chrono::steady_clock::now() - start;
        // With an empty output name, folder / output would name the folder itself, which exists
        // but is no picture to read.
        if (!output.empty() && fs::exists(folder / output))
            empty.output = read_file(folder / output);
        runs.push_back(std::move(empty));
    }
    return runs;
}

}  // namespace lumenfold_test
