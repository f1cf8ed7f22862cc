// The --threads option among the long options, and the default count.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qorm/engine/long_options.h"
#include "qorm/engine/thread_count.h"

namespace {

struct ThreadCase {
    std::vector<std::string> given;
    std::vector<std::string> left;
    int count;  // 0: not given, the default
    bool refused;
};

// --threads is one of the long options: taken wherever it stands, the last
// one counting, and a bad value refused with the option named.
TEST(ThreadCount, TakenWithTheLongOptions) {
    const ThreadCase cases[] = {
        {{}, {}, 0, false},
        {{"--threads=3", "-x", "a.c"}, {"-x", "a.c"}, 3, false},
        {{"-x", "--threads=1", "-t", "a.c"}, {"-x", "-t", "a.c"}, 1, false},
        {{"--threads=5", "--threads=2", "a.c"}, {"a.c"}, 2, false},  // the last counts
        {{"--threads=256"}, {}, 256, false},
        {{"a.c", "--threads=2"}, {"a.c"}, 2, false},
        {{"-", "--threads=2", "a.c"}, {"-", "a.c"}, 2, false},
        // Bad values: refused.
        {{"--threads=0", "a.c"}, {}, 0, true},
        {{"--threads=257", "a.c"}, {}, 0, true},
        {{"--threads=", "a.c"}, {}, 0, true},
        {{"--threads=+2", "a.c"}, {}, 0, true},
        {{"--threads=2 ", "a.c"}, {}, 0, true},
        {{"--threads=4", "--threads=x", "a.c"}, {}, 0, true},
        {{"--threads", "a.c"}, {}, 0, true},
        // Not this option: left for the letter options, which ignore it.
        {{"--thread=2", "a.c"}, {"--thread=2", "a.c"}, 0, false},
    };
    for (const ThreadCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.given));
        reset_long_options();
        std::vector<std::string> args = c.given;
        args.insert(args.begin(), "qorm");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(args.size());
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* errors = open_memstream(&text, &size);
        ASSERT_NE(errors, nullptr);
        const bool taken = take_long_options(argc, argv.data(), errors);
        std::fclose(errors);
        const std::string message(text, size);
        std::free(text);
        EXPECT_EQ(taken, !c.refused);
        EXPECT_EQ(message.starts_with("qorm: --threads"), c.refused) << message;
        if (c.refused) continue;
        const std::vector<std::string> left(argv.begin() + 1, argv.begin() + argc);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(long_options.threads, c.count);
    }
}

TEST(ThreadCount, DefaultIsWhatTheAffinityAllows) {
    const int count = available_processors();
    EXPECT_GE(count, 1);
    EXPECT_LE(count, max_thread_count);
}

}  // namespace
