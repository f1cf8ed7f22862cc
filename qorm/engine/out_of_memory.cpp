// Memory exhaustion ends the run. The message is written with fputs and
// fprintf on the unbuffered error stream so that it needs no allocation.
#include "qorm/engine/out_of_memory.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

#include "qorm/engine/run_flags.h"

void out_of_memory() {
    // Threads can run out together: the first writes the message and ends
    // the run, the others wait for that end instead of writing it again.
    static std::atomic<bool> ending{false};
    if (ending.exchange(true))
        for (;;) pause();
    std::fputs("\n\aERROR: insufficient memory.\n", stderr);
    {
        std::lock_guard<std::mutex> guard(module_being_read_lock());
        std::fprintf(stderr, "Error occurred while processing file module: %s\n",
                     module_being_read.empty() ? "(null)" : module_being_read.c_str());
    }
    std::fputs("Suggest you qorm fewer modules at one time or if qorming\n", stderr);
    std::fputs("a single large file that you break it into smaller modules.\n", stderr);
    std::fputs("\n* * * * terminating program...\n", stderr);
    // The report written so far keeps its place (its buffer exists already);
    // then _Exit, since exit handlers and destructors could need memory. The
    // detail file, made by tmpfile, is already unlinked.
    std::fflush(stdout);
    std::_Exit(0);
}

void install_out_of_memory_handler() {
    std::set_new_handler([] { out_of_memory(); });
}
