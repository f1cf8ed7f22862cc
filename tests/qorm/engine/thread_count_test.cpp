// The --threads option taken out of the front of the argument list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qorm/engine/thread_count.h"

namespace {

struct ThreadCase {
    std::vector<std::string> given;
    std::vector<std::string> left;
    int count;  // 0: the default
    bool message;
};

TEST(ThreadCount, TakenFromTheOptionsOnly) {
    const ThreadCase cases[] = {
        {{}, {}, 0, false},
        {{"--threads=3", "-x", "a.c"}, {"-x", "a.c"}, 3, false},
        {{"-x", "--threads=1", "-t", "a.c"}, {"-x", "-t", "a.c"}, 1, false},
        {{"--threads=5", "--threads=2", "a.c"}, {"a.c"}, 2, false},  // the last counts
        {{"--threads=256"}, {}, 256, false},
        // The value of a value-taking option is taken whole.
        {{"-f", "--threads=2", "a.c"}, {"-f", "--threads=2", "a.c"}, 0, false},
        {{"-Pinc", "--threads=2", "-x"}, {"-Pinc", "--threads=2", "-x"}, 0, false},
        // Behind the first file pattern it is a pattern.
        {{"a.c", "--threads=2"}, {"a.c", "--threads=2"}, 0, false},
        {{"-", "--threads=2", "a.c"}, {"-", "a.c"}, 2, false},
        // Bad values: a message, the default, the argument gone.
        {{"--threads=0", "a.c"}, {"a.c"}, 0, true},
        {{"--threads=257", "a.c"}, {"a.c"}, 0, true},
        {{"--threads=", "a.c"}, {"a.c"}, 0, true},
        {{"--threads=+2", "a.c"}, {"a.c"}, 0, true},
        {{"--threads=2 ", "a.c"}, {"a.c"}, 0, true},
        {{"--threads=4", "--threads=x", "a.c"}, {"a.c"}, 4, true},
        // Not this option.
        {{"--threads", "a.c"}, {"--threads", "a.c"}, 0, false},
        {{"--thread=2", "a.c"}, {"--thread=2", "a.c"}, 0, false},
    };
    for (const ThreadCase& c : cases) {
        std::vector<std::string> args = c.given;
        SCOPED_TRACE(testing::PrintToString(c.given));
        testing::internal::CaptureStderr();
        const int count = take_thread_option(args);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(args, c.left);
        EXPECT_EQ(count, c.count == 0 ? available_processors() : c.count);
        EXPECT_EQ(errors.find("ERROR: Bad thread count in --threads=") != std::string::npos,
                  c.message)
            << errors;
    }
}

TEST(ThreadCount, DefaultIsWhatTheAffinityAllows) {
    const int count = available_processors();
    EXPECT_GE(count, 1);
    EXPECT_LE(count, max_thread_count);
}

}  // namespace
