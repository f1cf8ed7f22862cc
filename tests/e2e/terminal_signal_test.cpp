// Signals on a real terminal (a tmux pane): SIGTERM in the middle of a copy
// takes the temporary file away, the run ends with status 143, and the
// terminal has its settings, its normal screen and its cursor back, as the
// shell around the installer sees them; the same for SIGTERM and SIGQUIT
// while a question waits, with the transcript's last line written from the
// signal's handler; and a SIGHUP that was ignored when the installer
// started (nohup) stays ignored.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_files.h"
#include "tests/support/tmux_pane.h"

namespace fs = std::filesystem;

namespace {

const char* const copy_script = R"(
        INSTALLFILES
        DESTDIR "C:\\DEST"
        COPY "A:\\BIG.DAT"
        ENDINSTALL
        END
)";

TEST(TerminalSignal, SigtermDuringACopyPutsTheTerminalBack) {
    if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
    TempDir temp{"terminal-signal"};
    const std::string root = temp.path();
    fs::create_directories(root + "/a");
    fs::create_directories(root + "/c/DEST");
    {
        const int fd = open((root + "/a/BIG.DAT").c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, off_t{4} << 30), 0);  // reads as zeros, takes no room
        close(fd);
    }
    write_file(root + "/script.iss", copy_script);
    const ChildRun made = run_child(
        {std::string(PROJECT_BINARY_DIR) + "/bin/install-script", root + "/script.iss", "-o",
         root + "/install", "--engine", std::string(PROJECT_BINARY_DIR) + "/bin/install"},
        {});
    ASSERT_EQ(made.status, 0) << made.errors;

    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (root + "/c/DEST").c_str(), IN_CREATE), 0);
    TmuxPane pane("qorm-e2e-signal", "signal", root + "/status");
    const std::string program =
        "cd " + shell_quoted(root) +
        " && stty -g > before.txt && env -u INSTALL_KEYS -u INSTALL_SCREEN_LOG LANG=C.UTF-8"
        " LC_ALL=C.UTF-8 INSTALL_DRIVE_A=a INSTALL_DRIVE_C=c sh -c 'echo $$ > pid.txt; exec "
        "./install'; echo $? > install_status.txt; stty -g > after.txt";
    const CommandResult started = pane.start(80, 25, program);
    ASSERT_EQ(started.status, 0) << started.output;
    const std::string question = pane.wait_for("Directory already exists");
    ASSERT_NE(question.find("Directory already exists"), std::string::npos) << question;
    pane.send_keys("y");

    pollfd ready{watch, POLLIN, 0};
    const bool created = poll(&ready, 1, 60000) > 0;
    close(watch);
    const pid_t installer = std::stoi("0" + read_file(root + "/pid.txt"));
    ASSERT_GT(installer, 0);
    kill(installer, created ? SIGTERM : SIGKILL);
    ASSERT_TRUE(created) << pane.capture();
    ASSERT_EQ(pane.wait_for_exit(), 0);

    EXPECT_EQ(read_file(root + "/install_status.txt"), "143\n");
    EXPECT_EQ(read_file(root + "/after.txt"), read_file(root + "/before.txt"));
    EXPECT_FALSE(read_file(root + "/before.txt").empty());
    const CommandResult screen =
        run_command(pane.tmux("display-message -p -t signal '#{alternate_on} #{cursor_flag}'"));
    EXPECT_EQ(screen.output, "0 1\n");
    std::error_code failed;
    EXPECT_TRUE(fs::is_empty(root + "/c/DEST", failed));
}

// The installer waits at its first question with the terminal in its hands
// and no temporary file; `ignore_hup` starts it as nohup would. The
// transcript's last line comes from the signal's handler, or from the end
// of the script.
TEST(TerminalSignal, ASignalWhileAQuestionWaitsEndsTranscriptAndTerminalAlike) {
    if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* what;
        bool ignore_hup;
        int signal_number;
        const char* keys_after;  // sent once the signal is on its way
        int status;
        const char* outcome;
    };
    const Case cases[] = {
        {"SIGTERM", false, SIGTERM, nullptr, 128 + SIGTERM,
         "Outcome: ended by signal 15 (exit status 143)"},
        {"SIGQUIT", false, SIGQUIT, nullptr, 128 + SIGQUIT,
         "Outcome: ended by signal 3 (exit status 131)"},
        // A signal that is not ignored is delivered before the installer
        // reads another key: the Y would never be answered.
        {"SIGHUP ignored at the start", true, SIGHUP, "y", 0, "Outcome: completed (exit status 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp{"terminal-signal"};
        const std::string root = temp.path();
        fs::create_directories(root + "/a");
        fs::create_directories(root + "/c/DEST");
        write_file(root + "/a/BIG.DAT", "small");
        write_file(root + "/script.iss", copy_script);
        const ChildRun made = run_child(
            {std::string(PROJECT_BINARY_DIR) + "/bin/install-script", root + "/script.iss", "-o",
             root + "/install", "--engine", std::string(PROJECT_BINARY_DIR) + "/bin/install"},
            {});
        ASSERT_EQ(made.status, 0) << made.errors;

        TmuxPane pane("qorm-e2e-signal", "signal", root + "/status");
        const std::string program =
            "cd " + shell_quoted(root) + " && ulimit -c 0 && stty -g > before.txt && " +
            (c.ignore_hup ? "trap '' HUP && " : "") +
            "env -u INSTALL_KEYS -u INSTALL_SCREEN_LOG LANG=C.UTF-8 LC_ALL=C.UTF-8"
            " INSTALL_DRIVE_A=a INSTALL_DRIVE_C=c INSTALL_TRANSCRIPT=transcript.txt"
            " sh -c 'echo $$ > pid.txt; exec ./install'; echo $? > install_status.txt;"
            " stty -g > after.txt";
        const CommandResult started = pane.start(80, 25, program);
        ASSERT_EQ(started.status, 0) << started.output;
        const std::string question = pane.wait_for("Directory already exists");
        ASSERT_NE(question.find("Directory already exists"), std::string::npos) << question;
        const pid_t installer = std::stoi("0" + read_file(root + "/pid.txt"));
        ASSERT_GT(installer, 0);
        ASSERT_EQ(kill(installer, c.signal_number), 0);
        if (c.keys_after != nullptr) pane.send_keys(c.keys_after);
        ASSERT_EQ(pane.wait_for_exit(), 0);

        EXPECT_EQ(read_file(root + "/install_status.txt"), std::to_string(c.status) + "\n");
        // The question's dialog, then the ending.
        const std::string transcript = read_file(root + "/transcript.txt");
        EXPECT_EQ(transcript.rfind("Error dialog 227: Directory already exists", 0), 0u)
            << transcript;
        const std::string last = "\n" + std::string(c.outcome) + "\n";
        EXPECT_TRUE(transcript.size() > last.size() &&
                    transcript.compare(transcript.size() - last.size(), last.size(), last) == 0)
            << transcript;
        EXPECT_EQ(read_file(root + "/after.txt"), read_file(root + "/before.txt"));
        EXPECT_FALSE(read_file(root + "/before.txt").empty());
        const CommandResult screen =
            run_command(pane.tmux("display-message -p -t signal '#{alternate_on} #{cursor_flag}'"));
        EXPECT_EQ(screen.output, "0 1\n");
    }
}

}  // namespace
