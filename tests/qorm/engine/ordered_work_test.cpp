// Work made ahead on threads and taken in order.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "qorm/engine/ordered_work.h"

namespace {

// Results are taken in index order whatever order the workers finish in,
// and no more than `window` jobs are ever made ahead of the one being
// taken.
TEST(OrderedWork, TakesInOrderWithinTheWindow) {
    struct Run {
        std::size_t count;
        int workers;
        std::size_t window;
    };
    for (const Run run : {Run{0, 3, 4}, Run{1, 3, 4}, Run{200, 0, 4}, Run{200, 1, 1},
                          Run{200, 3, 4}, Run{200, 8, 2}, Run{37, 16, 64}}) {
        SCOPED_TRACE(std::to_string(run.count) + " jobs, " + std::to_string(run.workers) +
                     " workers, window " + std::to_string(run.window));
        std::atomic<std::size_t> taken{0};
        std::atomic<std::size_t> beyond_window{0};
        std::vector<std::size_t> order;
        run_in_order<std::string>(
            run.count, run.workers, run.window,
            [&](std::size_t i) {
                if (i >= taken.load() + run.window) ++beyond_window;
                // Uneven work, so that later jobs often end first.
                std::string text(static_cast<std::size_t>((i * 7919) % 500), 'x');
                return std::to_string(i) + ":" + std::to_string(text.size());
            },
            [&](std::size_t i, std::string& result) {
                order.push_back(i);
                EXPECT_EQ(result, std::to_string(i) + ":" + std::to_string((i * 7919) % 500));
                taken = i + 1;
            });
        ASSERT_EQ(order.size(), run.count);
        for (std::size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], i);
        EXPECT_EQ(beyond_window.load(), 0u);
    }
}

}  // namespace
