// The tracked temporary files, in child processes: what an exit and each
// ending signal remove, the terminal restore the signal path calls, and the
// signal handling that comes back once nothing is tracked.
#include "host/temporary_cleanup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

int restore_pipe = -1;
void note_restore() {
    const char mark = 'R';
    if (write(restore_pipe, &mark, 1) != 1) _exit(99);
}

void exit_seven(int) {
    _exit(7);
}

// Runs `body` in a child; its wait status.
int in_child(const std::function<void()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

class TemporaryCleanup : public ::testing::Test {
  protected:
    std::string make(const std::string& name) const {
        write_file(dir.file(name), "partial");
        return dir.file(name);
    }
    TempDir dir{"cleanup"};
};

TEST_F(TemporaryCleanup, AnExitRemovesWhatIsStillTracked) {
    const std::string kept = make("KEPT"), dropped = make("DROPPED");
    const int status = in_child([&] {
        host::track_temporary_file(dropped);
        host::forget_temporary_file(host::track_temporary_file(kept));
        std::exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_FALSE(fs::exists(dropped));
    EXPECT_TRUE(fs::exists(kept));
}

// Each ending signal removes every tracked file, calls the terminal's
// restore, and ends with an exit status of 128 + its number.
TEST_F(TemporaryCleanup, AnEndingSignalRemovesTheFilesRestoresTheTerminalAndExits) {
    for (int signal_number : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal_number);
        const std::string first = make("FIRST"), second = make("SECOND"), kept = make("KEPT");
        int pipe_ends[2];
        ASSERT_EQ(pipe(pipe_ends), 0);
        const int status = in_child([&] {
            restore_pipe = pipe_ends[1];
            host::set_signal_terminal_restore(note_restore);
            host::track_temporary_file(first);
            host::forget_temporary_file(host::track_temporary_file(kept));
            host::track_temporary_file(second);
            raise(signal_number);
            _exit(0);
        });
        close(pipe_ends[1]);
        char mark = 0;
        const ssize_t got = read(pipe_ends[0], &mark, 1);
        close(pipe_ends[0]);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal_number);
        EXPECT_FALSE(fs::exists(first));
        EXPECT_FALSE(fs::exists(second));
        EXPECT_TRUE(fs::exists(kept));
        EXPECT_EQ(got, 1);
        EXPECT_EQ(mark, 'R');
    }
}

// A signal that comes between the creation and the tracking waits, and
// then finds the file tracked.
TEST_F(TemporaryCleanup, ASignalHeldWhileTheFileIsMadeComesAfterItIsTracked) {
    const std::string file = dir.file("MADE");
    const int status = in_child([&] {
        host::hold_ending_signals();
        write_file(file, "partial");
        raise(SIGTERM);
        host::track_temporary_file(file);
        host::release_ending_signals();
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(file));
}

// Once the last file is forgotten, a signal does what it did before: the
// program's own handler runs, or the default action kills it.
TEST_F(TemporaryCleanup, WithNothingTrackedSignalsActAsBefore) {
    const std::string file = make("DONE");
    int status = in_child([&] {
        signal(SIGHUP, exit_seven);
        host::forget_temporary_file(host::track_temporary_file(file));
        raise(SIGHUP);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);

    status = in_child([&] {
        const int a = host::track_temporary_file(file);
        const int b = host::track_temporary_file(file);
        host::forget_temporary_file(a);
        host::forget_temporary_file(b);
        raise(SIGTERM);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(TemporaryCleanup, APathTooLongOrATableFullIsNotTracked) {
    EXPECT_EQ(host::track_temporary_file(""), -1);
    EXPECT_EQ(host::track_temporary_file("/" + std::string(PATH_MAX, 'x')), -1);
    std::vector<int> tickets;
    for (int ticket; (ticket = host::track_temporary_file(dir.file("T"))) >= 0;)
        tickets.push_back(ticket);
    EXPECT_GE(tickets.size(), 2u);  // a copy inside a rewrite
    EXPECT_EQ(host::tracked_temporary_files(), static_cast<int>(tickets.size()));
    for (int ticket : tickets) host::forget_temporary_file(ticket);
    EXPECT_EQ(host::tracked_temporary_files(), 0);
}

}  // namespace
