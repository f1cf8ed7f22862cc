// Memory exhaustion: the five lines and exit status 0, in a child process
// whose address space is cut down. AddressSanitizer reserves far more
// address space than any such limit allows, so these tests cannot run in a
// sanitizer build.
#include "qorm/engine/out_of_memory.h"

#include <sys/resource.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "qorm/engine/run_flags.h"
#include "qorm/engine/symbol_store.h"
#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

#if defined(__SANITIZE_ADDRESS__)
#define QORM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORM_UNDER_ASAN 1
#endif
#endif

namespace {

const char* const asan_reason =
    "AddressSanitizer reserves more address space than the lowered limit allows";

// The virtual size of this process now, in bytes.
long address_space_in_use() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7)) * 1024;
    return 0;
}

// Fills the global tree until the allocation fails.
[[noreturn]] void exhaust_memory() {
    install_out_of_memory_handler();
    long limit = address_space_in_use() + 32L * 1024 * 1024;
    rlimit cut{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    setrlimit(RLIMIT_AS, &cut);
    for (int i = 0;; ++i) record_variable(global_tree, "name_" + std::to_string(i), 1, 1, 1, false);
}

std::string five_lines(const char* module) {
    return std::string("\n\aERROR: insufficient memory.\n") +
           "Error occurred while processing file module: " + module + "\n" +
           "Suggest you qorm fewer modules at one time or if qorming\n"
           "a single large file that you break it into smaller modules.\n"
           "\n\\* \\* \\* \\* terminating program...\n$";
}

TEST(OutOfMemory, NamesTheModuleBeingRead) {
#ifdef QORM_UNDER_ASAN
    GTEST_SKIP() << asan_reason;
#endif
    EXPECT_EXIT(
        {
            module_being_read = "big_module.c";
            exhaust_memory();
        },
        testing::ExitedWithCode(0), five_lines("big_module\\.c"));
    EXPECT_EXIT(
        {
            module_being_read.clear();
            exhaust_memory();
        },
        testing::ExitedWithCode(0), five_lines("\\(null\\)"));
}

// The store's and the read-ahead's threads can run out at the same time as
// the scan: the message is written once, whole, and the run still ends.
TEST(OutOfMemory, ThreadsThatRunOutTogetherWriteOneMessage) {
    EXPECT_EXIT(
        {
            set_module_being_read("shared.c");
            std::vector<std::thread> threads;
            for (int i = 0; i < 4; ++i) threads.emplace_back([] { out_of_memory(); });
            for (int i = 0; i < 100; ++i) set_module_being_read("module_" + std::to_string(i));
            out_of_memory();
        },
        testing::ExitedWithCode(0), testing::Truly([](const std::string& errors) {
            std::size_t count = 0;
            for (std::size_t at = errors.find("insufficient memory"); at != std::string::npos;
                 at = errors.find("insufficient memory", at + 1))
                ++count;
            return count == 1 && errors.find("terminating program...") != std::string::npos;
        }));
}

TEST(OutOfMemory, TheProgramStopsWithNoFurtherOutput) {
#ifdef QORM_UNDER_ASAN
    GTEST_SKIP() << asan_reason;
#endif
    TempDir temp;
    const std::string dir = temp.path() + "/";
    {
        std::ofstream module(dir + "many_globals.c");
        for (int i = 0; i < 300000; ++i) module << "int v" << i << ";\n";
    }
    ChildOptions options;
    options.directory = dir;
    options.inherit_env = true;
    options.address_space_limit = 32L * 1024 * 1024;
    ChildRun result = run_child({PROJECT_BINARY_DIR "/bin/qorm", "many_globals.c"}, options);
    EXPECT_EQ(result.errors,
              "\n\aERROR: insufficient memory.\n"
              "Error occurred while processing file module: many_globals.c\n"
              "Suggest you qorm fewer modules at one time or if qorming\n"
              "a single large file that you break it into smaller modules.\n"
              "\n* * * * terminating program...\n");
    EXPECT_EQ(result.status, 0);
    // The source summary stops at the module's line: no closing form feed.
    EXPECT_NE(result.output.find("Module 1: many_globals.c"), std::string::npos);
    EXPECT_EQ(result.output.find('\f'), std::string::npos);
}

}  // namespace
