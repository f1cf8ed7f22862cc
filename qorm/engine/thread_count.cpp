// The thread count of the run and its default.
#include "qorm/engine/thread_count.h"

#include <sched.h>

int thread_count = 1;

int available_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    if (count < 1) return 1;
    return count < max_thread_count ? count : max_thread_count;
}
