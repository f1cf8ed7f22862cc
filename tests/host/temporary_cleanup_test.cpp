// The tracked temporary files, in child processes: what an exit and each
// ending signal remove, the terminal restore the signal path calls, and the
// signal handling that comes back once nothing is tracked.
#include "host/temporary_cleanup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "host/dos_files.h"
#include "host/tracked_temporary.h"
#include "tests/host/dos_fixture.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

int restore_pipe = -1;
void note_restore() {
    const char mark = 'R';
    if (write(restore_pipe, &mark, 1) != 1) _exit(99);
}

int note_pipe = -1;
void note_ending(int signal_number) {
    const char mark = static_cast<char>('A' + signal_number);
    if (write(note_pipe, &mark, 1) != 1) _exit(98);
}

void exit_seven(int) {
    _exit(7);
}

// Tracks the file at `path` through a descriptor of its directory that is
// closed again at once: the table must keep its own.
int track(const std::string& path) {
    const fs::path file(path);
    const int dir = open(file.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int ticket = host::track_temporary_file(dir, file.filename().string());
    if (dir >= 0) close(dir);
    return ticket;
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
        track(dropped);
        host::forget_temporary_file(track(kept));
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
            track(first);
            host::forget_temporary_file(track(kept));
            track(second);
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
        track(file);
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
        host::forget_temporary_file(track(file));
        raise(SIGHUP);
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 7);

    status = in_child([&] {
        const int a = track(file);
        const int b = track(file);
        host::forget_temporary_file(a);
        host::forget_temporary_file(b);
        raise(SIGTERM);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(fs::exists(file));
}

// A note of the ending (the transcript's last line) and a terminal restore
// are reason enough to handle the ending signals: the note is written once,
// the terminal put back, and then a signal with no file to remove ends the
// program by its default action, and one with a file by status 128 + N.
TEST_F(TemporaryCleanup, TheNoteOfAnEndingIsWrittenOnceWhateverIsTracked) {
    struct Case {
        const char* what;
        bool file;
        bool terminal;
    };
    const Case cases[] = {
        {"a note only", false, false},
        {"a note and a terminal", false, true},
        {"a note, a terminal and a file", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = make("TRACKED");
        int notes[2], restores[2];
        ASSERT_EQ(pipe(notes), 0);
        ASSERT_EQ(pipe(restores), 0);
        const int status = in_child([&] {
            note_pipe = notes[1];
            restore_pipe = restores[1];
            host::set_signal_ending_note(note_ending);
            if (c.terminal) host::set_signal_terminal_restore(note_restore);
            if (c.file) track(file);
            raise(SIGHUP);
            _exit(0);
        });
        close(notes[1]);
        close(restores[1]);
        char noted[4] = {}, restored[4] = {};
        const ssize_t note_count = read(notes[0], noted, sizeof noted);
        const ssize_t restore_count = read(restores[0], restored, sizeof restored);
        close(notes[0]);
        close(restores[0]);
        if (c.file) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGHUP) << status;
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
        }
        EXPECT_EQ(std::string(noted, std::max<ssize_t>(note_count, 0)),
                  std::string(1, static_cast<char>('A' + SIGHUP)));
        EXPECT_EQ(restore_count, c.terminal ? 1 : 0);
        EXPECT_EQ(fs::exists(file), !c.file);
    }

    // Called again (by the terminal's handler of SIGQUIT, say) once it was
    // written, and after it was taken back, the note is not written.
    int notes[2];
    ASSERT_EQ(pipe(notes), 0);
    const int status = in_child([&] {
        note_pipe = notes[1];
        host::set_signal_ending_note(note_ending);
        host::note_signal_ending(SIGQUIT);
        host::note_signal_ending(SIGQUIT);
        host::set_signal_ending_note(nullptr);
        raise(SIGTERM);
    });
    close(notes[1]);
    char noted[4] = {};
    const ssize_t count = read(notes[0], noted, sizeof noted);
    close(notes[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(std::string(noted, std::max<ssize_t>(count, 0)),
              std::string(1, static_cast<char>('A' + SIGQUIT)));
}

TEST_F(TemporaryCleanup, ANameTooLongNoDirectoryOrATableFullIsNotTracked) {
    EXPECT_EQ(track(dir.file("")), -1);
    EXPECT_EQ(track(dir.file(std::string(NAME_MAX + 1, 'x'))), -1);
    EXPECT_EQ(host::track_temporary_file(-1, "T"), -1);
    std::vector<int> tickets;
    for (int ticket; (ticket = track(dir.file("T"))) >= 0;) tickets.push_back(ticket);
    EXPECT_GE(tickets.size(), 2u);  // a copy inside a rewrite
    EXPECT_EQ(host::tracked_temporary_files(), static_cast<int>(tickets.size()));
    for (int ticket : tickets) host::forget_temporary_file(ticket);
    EXPECT_EQ(host::tracked_temporary_files(), 0);
}

// The directory a temporary file was made in is exchanged for a link to the
// outside before the signal comes: the removal goes to the file where it was
// made, not to whatever its path leads to by then.
class TemporaryInSwappedDirectory : public DosFixture {
  protected:
    void SetUp() override {
        standard_machine();
        make_dir("c/SUB");
        make_dir("outside");
    }

    // Makes a tracked temporary file in C:\SUB, puts a file of the same name
    // outside, swaps C:\SUB for a link to the outside and ends the program
    // by `end`.
    int swap_then(const std::function<void()>& end) {
        return in_child([&] {
            DosFile file;
            std::string dos_path;
            TrackedTemporary tracked;
            if (tracked.create(file, [&] { return dos_create_temp("C:\\SUB", file, dos_path); }) !=
                0)
                _exit(90);
            const std::string name = dos_path.substr(dos_path.rfind('\\') + 1);
            write_file(host("outside/" + name), "outside");
            if (rename(host("c/SUB").c_str(), host("c/SUB.OLD").c_str()) != 0 ||
                symlink(host("outside").c_str(), host("c/SUB").c_str()) != 0)
                _exit(91);
            end();
        });
    }

    std::vector<std::string> names(const std::string& relative) const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(host(relative)))
            found.push_back(entry.path().filename().string());
        return found;
    }
};

TEST_F(TemporaryInSwappedDirectory, TheRemovalActsWhereTheFileWasMade) {
    struct Case {
        const char* what;
        std::function<void()> end;
        int status;
    };
    const Case cases[] = {
        {"SIGTERM", [] { raise(SIGTERM); }, 128 + SIGTERM},
        {"exit", [] { std::exit(4); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = swap_then(c.end);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        const std::vector<std::string> outside = names("outside");
        ASSERT_EQ(outside.size(), 1u);
        EXPECT_EQ(read_host("outside/" + outside[0]), "outside");
        EXPECT_EQ(names("c/SUB.OLD"), std::vector<std::string>{});
        fs::remove(host("c/SUB"));
        fs::rename(host("c/SUB.OLD"), host("c/SUB"));
        fs::remove(host("outside/" + outside[0]));
    }
}

}  // namespace
