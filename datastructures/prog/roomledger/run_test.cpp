/*
 * Runs the roomledger program in a scratch folder and compares its exit status and both output
 * streams with the full expected text, so every line break counts.
 */
#include <gtest/gtest.h>

#include "program_run.hpp"

namespace {

using lumenfold_test::banner;
using lumenfold_test::run_program;

TEST(Roomledger, PrintsPelliksRoomAndThePromptAfterOneEmptyLine) {
    const auto folder = lumenfold_test::make_scratch_folder("roomledger");
    const auto run = run_program("roomledger", folder);
    EXPECT_EQ(run.exit_status, 0);
    // The empty line before the prompt comes from the newline that the prompt itself starts with.
    EXPECT_EQ(run.out, banner +
                           "I hash a few names (name, room number), and access room[somebody] "
                           "where somebody is a string type.\n"
                           "Pellik's room is 402.\n"
                           "\n\nCollisions are not accepted here.\n"
                           "\nPress Return key\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
