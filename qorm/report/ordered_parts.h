// The run's ordered work (ordered_work.h) for the parts of the JSON
// document, through one function: each part leaves what it makes in a place
// of its own, which `take` then reads in order. Every use shares one
// instantiation of the template, which keeps the program small enough for
// the installer's disk.
#pragma once

#include <cstddef>
#include <functional>

#include "qorm/engine/ordered_work.h"

// Makes parts 0 to count - 1 on `workers` threads (none: on the calling
// thread), a window of parts ahead of the one taken, and takes each on the
// calling thread in order.
inline void run_parts_in_order(std::size_t count, int workers, std::size_t window,
                               const std::function<void(std::size_t)>& make,
                               const std::function<void(std::size_t)>& take) {
    run_in_order<bool>(
        count, workers, window,
        [&make](std::size_t i) {
            make(i);
            return true;
        },
        [&take](std::size_t i, bool&) { take(i); });
}
