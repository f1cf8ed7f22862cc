// What qorm does when its output cannot be written (a full device, a closed
// pipe, a temporary file that may not grow) and when a module or header is
// not a regular file: never a cut report with status 0, never a hang.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/qorm/app/qorm_run.h"

namespace {

// A chain of functions, each calling the next: its report and detail blocks
// grow with `count`.
std::string chain_source(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "int f" + std::to_string(i) + "(int a) { int b = a; return f" +
                std::to_string(i + 1) + "(b); }\n";
    return text;
}

class CheckedOutput : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(write_file(dir_.file("small.c"), "int main() { return helper(); }\n"));
        ASSERT_TRUE(write_file(dir_.file("chain.c"), chain_source(5000)));
    }
    TempDir dir_;
};

struct FullCase {
    const char* arguments;
};

class WriteToAFullDevice : public CheckedOutput, public testing::WithParamInterface<FullCase> {};

TEST_P(WriteToAFullDevice, EndsWithOneLineAndStatusOne) {
    const CommandResult run =
        run_shell_in(dir_.path(), std::string("$QORM ") + GetParam().arguments + " > /dev/full");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "ERROR: can't write the standard output: No space left on device\n");
}

INSTANTIATE_TEST_SUITE_P(Forms, WriteToAFullDevice,
                         testing::Values(FullCase{"small.c"}, FullCase{"chain.c"},
                                         FullCase{"-t --tree=brief chain.c"},
                                         FullCase{"--format=json small.c"},
                                         FullCase{"--format=dot chain.c"}, FullCase{"--help"},
                                         FullCase{"--version"}));

TEST_F(CheckedOutput, AClosedPipeWithSigpipeIgnoredIsAFailure) {
    const CommandResult run = run_shell_in(
        dir_.path(),
        "trap '' PIPE; { $QORM chain.c; echo \"status $?\" >&2; } | head -c 1 >/dev/null");
    EXPECT_EQ(run.output, "ERROR: can't write the standard output: Broken pipe\nstatus 1\n");
}

TEST_F(CheckedOutput, TheUsualSigpipeOfHeadStaysAsItIs) {
    const CommandResult run = run_shell_in(
        dir_.path(), "{ $QORM chain.c; echo \"status $?\" >&2; } | head -c 1 >/dev/null");
    EXPECT_EQ(run.output, "status 141\n");  // ended by SIGPIPE, no message
}

TEST_F(CheckedOutput, ATemporaryFileThatMayNotGrowEndsTheRunAtOnce) {
    // The detail blocks of the chain pass 8 KB; the limit refuses the write
    // that would go past (SIGXFSZ ignored, so the write fails with EFBIG).
    // The report goes to /dev/null, which the limit does not touch.
    const CommandResult run = run_shell_in(
        dir_.path(), "trap '' XFSZ; ulimit -f 16; $QORM chain.c > /dev/null; echo \"status $?\"");
    EXPECT_EQ(run.output, "ERROR: can't write the temporary file: File too large\nstatus 1\n");
    // Under the limit the same run is a good one.
    const CommandResult good = run_shell_in(
        dir_.path(), "trap '' XFSZ; ulimit -f 16; $QORM small.c > /dev/null; echo \"status $?\"");
    EXPECT_EQ(good.output, "status 0\n");
}

TEST_F(CheckedOutput, TheTemporaryFileGoesWhereTmpdirSays) {
    ChildOptions options;
    options.env = {"TMPDIR=" + dir_.file("no-such-directory")};
    const ChildRun refused = run_qorm_in(dir_.path(), {"small.c"}, options);
    EXPECT_EQ(refused.errors, "\n\aERROR: Can't open temporary output file...terminating...\n");
    EXPECT_EQ(refused.output, "");
    ASSERT_EQ(mkdir(dir_.file("tmp").c_str(), 0700), 0);
    options.env = {"TMPDIR=" + dir_.file("tmp")};
    const ChildRun good = run_qorm_in(dir_.path(), {"small.c"}, options);
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.errors, "");
    EXPECT_NE(good.output.find("helper"), std::string::npos);
}

// A FIFO that nobody writes would block open() for ever; the run must
// finish and say that the file could not be read.
class NotARegularFile : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(mkfifo(dir_.file("fifo.h").c_str(), 0600), 0);
        ASSERT_EQ(mkfifo(dir_.file("fifo.c").c_str(), 0600), 0);
        ASSERT_EQ(mkdir(dir_.file("dir.h").c_str(), 0700), 0);
        ASSERT_TRUE(write_file(dir_.file("a.c"),
                               "#include \"fifo.h\"\n#include \"dir.h\"\n#include \"/dev/zero\"\n"
                               "int main() { return 0; }\n"));
    }
    TempDir dir_;
};

TEST_F(NotARegularFile, AFifoDeviceOrDirectoryHeaderIsUnableToOpen) {
    const ChildRun run = run_qorm_in(dir_.path(), {"-t", "a.c"});
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find("Module 1: a.c\t\tLast modified on: "), std::string::npos);
    EXPECT_NE(run.output.find("\n* * * Unable to open: fifo.h\n"
                              "* * * Unable to open: dir.h\n"
                              "* * * Unable to open: /dev/zero\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("a.c         :main\n"), std::string::npos);
}

TEST_F(NotARegularFile, AFifoModuleIsNotOpenedAndTheOtherModulesAreRead) {
    const ChildRun named = run_qorm_in(dir_.path(), {"-t", "fifo.c"});
    ASSERT_FALSE(named.timed_out);
    EXPECT_EQ(named.status, 0);
    // A FIFO is no normal file: the search does not match it.
    EXPECT_EQ(named.errors, "\n\aERROR: Can't find: fifo.c\n");
    const ChildRun pattern = run_qorm_in(dir_.path(), {"-t", "*.c"});
    ASSERT_FALSE(pattern.timed_out);
    EXPECT_EQ(pattern.errors, "");
    EXPECT_NE(pattern.output.find("Module 1: a.c\t"), std::string::npos);
    EXPECT_EQ(pattern.output.find("Module 2:"), std::string::npos);
}

}  // namespace
