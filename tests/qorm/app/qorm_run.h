// Running the built qorm in a directory of its own, for the program tests.
#pragma once

#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_files.h"

inline const std::string qorm_program = PROJECT_BINARY_DIR "/bin/qorm";

// qorm with `arguments` in `directory`, the print stamp fixed.
inline ChildRun run_qorm_in(const std::string& directory, const std::vector<std::string>& arguments,
                            ChildOptions options = {}) {
    std::vector<std::string> argv = {qorm_program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    options.directory = directory;
    options.inherit_env = true;
    options.env.push_back("QORM_FIXED_TIME=0");
    if (options.wall_limit_seconds > 30) options.wall_limit_seconds = 30;
    return run_child(argv, options);
}

// A shell command line in `directory` with QORM standing for the program.
inline CommandResult run_shell_in(const std::string& directory, const std::string& line) {
    return run_command("cd " + shell_quoted(directory) + " && QORM=" + shell_quoted(qorm_program) +
                       " && QORM_FIXED_TIME=0 && export QORM_FIXED_TIME && " + line);
}
