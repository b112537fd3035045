// The frame every program shares: the opening banner and the closing prompt.
#pragma once

namespace demo {

// Writes the two-line banner (and two empty lines) to standard output, flushing each line.
// From then on memory that runs out ends the program with one line on standard error, "Not
// enough memory for a W x H picture" (or "Not enough memory" for anything else), and exit
// status 1, in place of the abort of an uncaught std::bad_alloc.
void print_banner();

// Writes the prompt, then reads and discards one line of standard input, however long, or
// returns at once when standard input is at its end.
void wait_for_return(const char* prompt = "Press Return key");

// The exit status of a console program whose own work ended with `status`, asked for after the
// prompt: 1 when anything written to standard output was lost (a full disk, a closed stream),
// which is said on standard error as "Cannot write standard output"; otherwise status.
int exit_status(int status);

}  // namespace demo
