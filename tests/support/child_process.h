// Runs a program as a child process and collects what it did: exit status,
// both output streams, processor time and peak memory, with a wall-clock
// limit so that a hang ends the test instead of stalling it.
#pragma once

#include <string>
#include <vector>

struct ChildOptions {
    std::string directory;         // where the child starts; empty: here
    std::vector<std::string> env;  // VAR=value settings of the child
    bool inherit_env = false;      // env is added to this process's environment, not all of it
    std::string input;             // the whole of its standard input
    double wall_limit_seconds = 120;
    long address_space_limit = 0;  // bytes of RLIMIT_AS; 0 for none
    bool drop_root = false;        // run as "nobody" when started as root (exit 126 if refused)
};

struct ChildRun {
    int status = -1;          // exit status; 128 + N when signal N ended it; -1 not started
    bool timed_out = false;   // killed at the wall-clock limit
    double cpu_seconds = 0;   // user + system time of the child
    long peak_kilobytes = 0;  // its largest resident set
    std::string output;       // standard output
    std::string errors;       // standard error
};

// Runs argv[0] (a path; the PATH is not searched) with argv. The peak memory
// of the child counts the pages the calling process held at the fork, so a
// caller that compares peaks holds no large data then.
ChildRun run_child(const std::vector<std::string>& argv, const ChildOptions& options = {});
