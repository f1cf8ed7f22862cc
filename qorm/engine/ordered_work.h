// Work done ahead on threads and taken in order: jobs 0 to count - 1 are
// made by worker threads, at most `window` jobs ahead of the one the calling
// thread is taking, and the calling thread takes each result in index order.
// So what the results lead to (writes, the scan of a module) happens in the
// one order of a plain loop, and what is made ahead is bounded.
#pragma once

#include <pthread.h>
#include <sched.h>
#include <algorithm>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

// Makes the calling thread one that does not take a processor from another
// thread on waking up (SCHED_BATCH): the workers should fill the gaps the
// caller leaves, not interrupt it. Where the system refuses, nothing
// changes.
inline void yield_to_caller() {
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
}

template <class Result, class Make, class Take>
void run_in_order(std::size_t count, int workers, std::size_t window, Make make, Take take) {
    if (workers < 1 || count < 2) {
        for (std::size_t i = 0; i < count; ++i) {
            Result result = make(i);
            take(i, result);
        }
        return;
    }
    if (window < 1) window = 1;
    std::mutex lock;
    std::condition_variable made;   // a result is ready
    std::condition_variable taken;  // the window moved on
    std::vector<std::optional<Result>> results(count);
    std::size_t next_job = 0;    // the next job a worker starts
    std::size_t next_taken = 0;  // the next result the caller takes
    auto work = [&] {
        yield_to_caller();
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            taken.wait(guard, [&] { return next_job >= count || next_job < next_taken + window; });
            if (next_job >= count) return;
            const std::size_t job = next_job++;
            guard.unlock();
            Result result = make(job);
            guard.lock();
            results[job].emplace(std::move(result));
            if (job == next_taken) made.notify_one();
        }
    };
    std::vector<std::thread> threads;
    const std::size_t wanted = std::min<std::size_t>(static_cast<std::size_t>(workers), count);
    threads.reserve(wanted);
    // The system may refuse a thread; the ones it gives do all the work, and
    // with none the caller makes each result itself.
    try {
        for (std::size_t t = 0; t < wanted; ++t) threads.emplace_back(work);
    } catch (const std::system_error&) {
    }
    if (threads.empty()) {
        run_in_order<Result>(count, 0, window, make, take);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<Result> result;
        {
            std::unique_lock<std::mutex> guard(lock);
            made.wait(guard, [&] { return results[i].has_value(); });
            result = std::move(results[i]);
            results[i].reset();
        }
        take(i, *result);
        bool wake = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            next_taken = i + 1;
            // The workers go on once half the window is free, not at every
            // result: each wake-up of a worker can take the caller's
            // processor from it for a while.
            wake = next_job < count && next_job + (window + 1) / 2 <= next_taken + window;
        }
        if (wake) taken.notify_all();
    }
    // Every job is made: a worker still waiting for room in the window
    // learns that there is nothing left.
    taken.notify_all();
    for (std::thread& thread : threads) thread.join();
}
