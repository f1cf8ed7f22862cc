// The test support itself: a temporary directory goes with everything in
// it, whole files come back byte for byte, and a child runs with the
// input, environment and limits it was given.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// The helpers the other tests lean on are checked against real files, shells and processes.
// Directories are made and left to their destructor, files are written and read back, and small
// shell commands report through their status and output what they were given. The child process
// tests set one group of options at a time and reset the options in between, so that a setting
// cannot leak into the next run.
TEST(TempDir, GoesWithReadOnlyContents) {
    std::string kept;
    {
        TempDir dir("support-test");
        kept = dir.path();
        EXPECT_EQ(fs::path(kept), fs::canonical(kept));
        fs::create_directories(dir.file("locked/inner"));
        ASSERT_TRUE(write_file(dir.file("locked/inner/f"), "x"));
        chmod(dir.file("locked/inner").c_str(), 0500);
        chmod(dir.file("locked").c_str(), 0500);
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TestFiles, WholeFilesAndTheirLines) {
    TempDir dir;
    // The explicit length 6 keeps the NUL and what follows it; without it the string would end
    // after "a".
    const std::string bytes("a\0b\r\nc", 6);
    ASSERT_TRUE(write_file(dir.file("f"), bytes));
    EXPECT_EQ(read_file(dir.file("f")), bytes);
    ASSERT_TRUE(write_file(dir.file("f"), "one\n\nthree"));  // replaced, not appended
    EXPECT_EQ(read_lines(dir.file("f")), (std::vector<std::string>{"one", "", "three"}));
    EXPECT_EQ(read_file(dir.file("missing")), "");
    // write_file makes no directories, so a missing parent must come back as false.
    EXPECT_FALSE(write_file(dir.file("no/such/dir/f"), "x"));
}

TEST(ShellCommand, QuotingSurvivesTheShell) {
    // Holds the characters a shell would act on: both kinds of quote, a variable, a command
    // substitution and a final backslash. printf %s then prints its argument unchanged.
    const std::string odd = "it's a \"test\" $HOME `x` \\";
    const CommandResult echoed = run_command("printf %s " + shell_quoted(odd) + "; echo err >&2");
    EXPECT_EQ(echoed.status, 0);
    EXPECT_EQ(echoed.output, odd + "err\n");
    EXPECT_EQ(run_command("exit 7").status, 7);
}

TEST(ChildProcess, InputEnvironmentAndStatus) {
    ChildOptions options;
    options.input = "from stdin";
    // With inherit_env off this is the whole environment, so the child finds HOME unset even when
    // this process has it.
    options.env = {"ONLY=this"};
    const ChildRun run = run_child(
        {"/bin/sh", "-c", "cat; echo \" $ONLY ${HOME-unset}\"; echo e >&2; exit 3"}, options);
    EXPECT_EQ(run.status, 3);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(run.output, "from stdin this unset\n");
    EXPECT_EQ(run.errors, "e\n");

    // Inherited, a setting replaces this process's own value of the name.
    setenv("SUPPORT_TEST_VALUE", "outer", 1);
    // Starts from the defaults again, dropping the input and the ONLY setting.
    options = {};
    options.inherit_env = true;
    options.env = {"SUPPORT_TEST_VALUE=inner"};
    EXPECT_EQ(run_child({"/bin/sh", "-c", "echo $SUPPORT_TEST_VALUE"}, options).output, "inner\n");
    unsetenv("SUPPORT_TEST_VALUE");
}

TEST(ChildProcess, DirectoryLimitAndSignal) {
    TempDir dir;
    ChildOptions options;
    options.directory = dir.path();
    // Matches because TempDir gives a canonical path, the form in which pwd reports the directory
    // here.
    EXPECT_EQ(run_child({"/bin/pwd"}, options).output, dir.path() + "\n");

    options = {};
    options.wall_limit_seconds = 0.2;
    // exec makes sleep take the shell's place, so the kill at the time limit hits sleep itself and
    // leaves no orphan running for 30 seconds.
    const ChildRun slow = run_child({"/bin/sh", "-c", "exec sleep 30"}, options);
    EXPECT_TRUE(slow.timed_out);
    EXPECT_EQ(slow.status, 128 + 9);

    // The fork succeeds and only execve fails, so the child itself ends with 127 instead of the -1
    // of a run not started.
    EXPECT_EQ(run_child({"/nonexistent/program"}).status, 127);
}

}  // namespace
