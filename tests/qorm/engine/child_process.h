// Running a program as a child process for the driver tests: its standard
// input from a text, its two output streams and exit status collected.
#pragma once

#include <string>
#include <vector>

struct ChildResult {
    std::string out;
    std::string err;
    int exit_status = -1;  // -1 when the child did not exit normally
};

struct ChildOptions {
    std::string directory;         // working directory; empty: the current one
    std::string input;             // fed to standard input
    long address_space_limit = 0;  // bytes of RLIMIT_AS; 0 for none
    bool drop_root = false;        // run as "nobody" when started as root
};

// Runs `program` with `arguments` (argv[0] excluded).
ChildResult run_child(const std::string& program, const std::vector<std::string>& arguments,
                      const ChildOptions& options = {});
