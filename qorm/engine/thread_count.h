// How many threads one run of qorm works with: the --threads=N option, or
// by default the processors the process may run on. One thread is the plain
// pass of one reader; more let modules be loaded ahead and the report
// sections be put together side by side. The report is the same byte for
// byte whatever the count.
#pragma once

#include <string>
#include <vector>

// The count of the run, 1 until the driver sets it.
extern int thread_count;

// The processors this process may run on (its affinity mask), at least 1.
int available_processors();

// The most --threads accepts; more would only cost memory.
inline constexpr int max_thread_count = 256;

// Takes every "--threads=N" out of the options at the front of `args` (the
// arguments after the program name), up to the first argument that does not
// begin with '-', skipping the value of a value-taking option (-f -p -c -e
// -d), so that what is left is the command line as it was without them. The
// last one given counts. Returns the count: N, or available_processors()
// when none is given. A value that is not a number from 1 to
// max_thread_count gives "\n\aERROR: Bad thread count in %s--ignored.\n"
// (the argument) on the standard error stream and counts as not given.
int take_thread_option(std::vector<std::string>& args);
