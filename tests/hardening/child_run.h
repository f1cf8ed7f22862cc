// Runs a program as a child and measures it: exit status, processor time
// and peak memory, with a wall-clock limit so that a hang ends the test.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct ChildRun {
    int status = -1;          // exit status; 128 + N when signal N ended it
    bool timed_out = false;   // killed at the wall-clock limit
    double cpu_seconds = 0;   // user + system time of the child
    long peak_kilobytes = 0;  // its largest resident set
    std::string output;       // standard output
    std::string errors;       // standard error
};

struct ChildOptions {
    std::string directory;         // where the child starts; empty = here
    std::vector<std::string> env;  // VAR=value, the child's whole environment
    double wall_limit_seconds = 120;
};

// The peak memory of the child counts the pages the calling process held at
// the fork, so a caller that compares peaks holds no large data then.
ChildRun run_child(const std::vector<std::string>& argv, const ChildOptions& options);

// Processor time of a run with a floor, so that two runs too short to
// measure compare as equal rather than as noise.
double measured_seconds(const ChildRun& run);

// True when the program under test is built with AddressSanitizer, which
// makes it several times slower and bigger: sizes are scaled down then.
bool sanitized_build();

// Processor seconds of a run over an input and over its half.
struct Growth {
    double half = 0;
    double whole = 0;
    double ratio() const { return whole / half; }
};

// On a busy machine one measurement can be slowed by other work: while the
// ratio is over `limit`, both sizes are run again (twice at most) and the
// fastest time of each counts.
Growth settle_growth(Growth first, const std::function<double()>& half,
                     const std::function<double()>& whole, double limit);
