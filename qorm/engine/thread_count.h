// How many threads one run of qorm works with: the --threads=N option
// (long_options.h), or by default the processors the process may run on.
// One thread is the plain pass of one reader; more let modules be loaded
// ahead and the report sections be put together side by side. The report is the same byte for
// byte whatever the count.
#pragma once

// The count of the run, 1 until the driver sets it.
extern int thread_count;

// The processors this process may run on (its affinity mask), at least 1.
int available_processors();

// The most --threads accepts; more would only cost memory.
inline constexpr int max_thread_count = 256;
