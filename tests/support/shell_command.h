// Shell command lines for tests that run programs as their users would.
#pragma once

#include <string>

// `text` as one shell word, whatever it holds.
std::string shell_quoted(const std::string& text);

struct CommandResult {
    int status = -1;     // exit status (128 + N when signal N ended it); -1 not run
    std::string output;  // standard output and standard error together
};

// Runs a shell command line that the caller has quoted itself; the standard
// error of every command of the line joins the output.
CommandResult run_command(const std::string& command);
