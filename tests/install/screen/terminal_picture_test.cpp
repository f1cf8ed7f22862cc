// The screen through real backends: the probe program run headless (keys and
// screen log from the environment) and on a pseudo-terminal under tmux, whose
// picture is read back with capture-pane.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/shell_command.h"
#include "tests/support/test_files.h"
#include "tests/support/tmux_pane.h"

namespace {

const std::string probe = std::string(PROJECT_BINARY_DIR) + "/tests/screen_terminal_probe";

TEST(HeadlessRun, KeysAndScreenLogComeFromTheEnvironment) {
    TempDir temp;
    std::string log = temp.path() + "/screens.log";
    CommandResult done =
        run_command("INSTALL_KEYS='x<Enter>' INSTALL_SCREEN_LOG=" + shell_quoted(log) + " " +
                    shell_quoted(probe) + " </dev/null");
    EXPECT_EQ(done.status, 0) << done.output;
    std::vector<std::string> lines = read_lines(log);
    ASSERT_EQ(lines.size(), 3u * 51u);  // before 'x', before ENTER, at the end
    EXPECT_EQ(lines[0], "--- screen 1 ---");
    EXPECT_EQ(lines[1].substr(0, 17), "  Probe installer");
    EXPECT_NE(lines[7].find(" Probe window "), std::string::npos);
    EXPECT_EQ(lines[102], "--- screen 3 ---");
    // The end snapshot comes after the window was closed: row 7 is background again.
    std::string background_row;
    for (int column = 1; column <= 80; ++column) background_row += "\u2592";
    EXPECT_EQ(lines[102 + 7], background_row);
}

TEST(HeadlessRun, RunningOutOfKeysEndsWithStatus3AndLogsTheEnd) {
    TempDir temp;
    std::string log = temp.path() + "/screens.log";
    CommandResult done = run_command("INSTALL_KEYS='ab' INSTALL_SCREEN_LOG=" + shell_quoted(log) +
                                     " " + shell_quoted(probe) + " </dev/null");
    EXPECT_EQ(done.status, 3);
    EXPECT_EQ(done.output, "install: no more keys\n");
    std::vector<std::string> lines = read_lines(log);
    ASSERT_EQ(lines.size(), 4u * 51u);
    EXPECT_EQ(lines[153], "--- screen 4 ---");
}

TEST(HeadlessRun, BadSettingsAreReportedBeforeAnythingRuns) {
    TempDir temp;
    CommandResult bad_keys =
        run_command("INSTALL_KEYS='<Return>' " + shell_quoted(probe) + " </dev/null");
    EXPECT_EQ(bad_keys.status, 2);
    EXPECT_EQ(bad_keys.output, "install: INSTALL_KEYS: unknown key name <Return>\n");
    CommandResult bad_log = run_command(
        "INSTALL_KEYS='' INSTALL_SCREEN_LOG=" + shell_quoted(temp.path() + "/no/such/dir/log") +
        " " + shell_quoted(probe) + " </dev/null");
    EXPECT_EQ(bad_log.status, 2);
    EXPECT_NE(bad_log.output.find("install: cannot open the screen log"), std::string::npos)
        << bad_log.output;
    CommandResult no_terminal =
        run_command("env -u INSTALL_KEYS " + shell_quoted(probe) + " </dev/null");
    EXPECT_EQ(no_terminal.status, 2);
    EXPECT_NE(no_terminal.output.find("no terminal"), std::string::npos) << no_terminal.output;
}

// A tmux server of its own, so the tests never touch a user's sessions.
class Tmux : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
        pane_ = std::make_unique<TmuxPane>("qorm-screen", "probe", status_file_);
    }
    std::string tmux(const std::string& arguments) const { return pane_->tmux(arguments); }

    // Runs the probe in a new session, whose pane stays open after it.
    void start(int columns, int rows, const std::string& program = probe,
               const std::string& settings = "") {
        CommandResult started = pane_->start(columns, rows,
                                             "env -u INSTALL_KEYS -u INSTALL_SCREEN_LOG "
                                             "LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color " +
                                                 settings + " " + shell_quoted(program));
        ASSERT_EQ(started.status, 0) << started.output;
    }

    std::string capture(bool with_colours = false) const { return pane_->capture(with_colours); }

    // Polls the pane until `text` shows, for at most ten seconds.
    bool wait_for(const std::string& text) const {
        return pane_->wait_for(text).find(text) != std::string::npos;
    }

    // Waits until the probe has ended; its exit status as the shell saw it
    // (128 + N for signal N), or -1 when it did not end within ten seconds.
    int wait_for_exit() const { return pane_->wait_for_exit(); }

    TempDir temp_;
    std::string status_file_ = temp_.path() + "/status";
    std::unique_ptr<TmuxPane> pane_;
};

TEST_F(Tmux, ThePictureIsWhatVideoMemoryHolds) {
    start(80, 25);
    ASSERT_TRUE(wait_for("Drawn through the screen layer")) << capture();
    const std::vector<std::string> rows = lines_of(capture());
    ASSERT_GE(rows.size(), 25u);
    EXPECT_EQ(rows[0].rfind("  Probe installer", 0), 0u);
    EXPECT_NE(rows[1].find("\u2592\u2592\u2592"), std::string::npos);  // background 177
    EXPECT_NE(rows[6].find("\u2588 Probe window \u2588\u2588"),
              std::string::npos);                          // frame 219 and title
    EXPECT_NE(rows[7].find("\u258C"), std::string::npos);  // left side 221
    EXPECT_NE(rows[7].find("\u2590"), std::string::npos);  // right side 222
    EXPECT_EQ(rows[24].rfind(" ENTER ends the probe", 0), 0u);
    EXPECT_EQ(rows[24].substr(rows[24].size() - 3), "\u25A0") << "the last cell is missing";
    EXPECT_EQ(rows[24].size(), 79u + 3u);
    // Colours: the status line is white on red, the window text blinks.
    std::string coloured = capture(true);
    EXPECT_NE(coloured.find("\x1b["), std::string::npos);
    EXPECT_NE(coloured.find("\x1b[5m"), std::string::npos) << "no blink attribute sent";

    run_command(tmux("send-keys -t probe Enter"));
    EXPECT_EQ(wait_for_exit(), 0);
}

TEST_F(Tmux, ASmallTerminalGetsAMessageUntilItGrows) {
    start(60, 20);
    ASSERT_TRUE(wait_for("needs a terminal of at least 80 x 25")) << capture();
    EXPECT_EQ(capture().find("Probe window"), std::string::npos);
    run_command(tmux("resize-window -t probe -x 80 -y 25"));
    ASSERT_TRUE(wait_for("Probe window")) << capture();
    run_command(tmux("send-keys -t probe Escape"));
    EXPECT_EQ(wait_for_exit(), 0);
}

TEST_F(Tmux, TheTerminalIsRestoredWhenASignalEndsTheProgram) {
    start(80, 25);
    ASSERT_TRUE(wait_for("Probe window")) << capture();
    run_command(tmux("send-keys -t probe F1"));
    EXPECT_EQ(wait_for_exit(), 128 + SIGTERM);
    // After the restore the alternate screen is gone: the probe's picture is no longer shown.
    std::string after = capture();
    EXPECT_EQ(after.find("Probe window"), std::string::npos) << after;
}

// In a locale of another character set the pictures of code page 437 could
// not be sent: the program says so instead of drawing a screen without them.
TEST_F(Tmux, ALocaleWithoutUtf8IsReportedInsteadOfABrokenPicture) {
    start(80, 25, probe, "LANG=C LC_ALL=C");
    EXPECT_EQ(wait_for_exit(), 2);
    EXPECT_NE(capture().find("install: the screen needs a UTF-8 locale"), std::string::npos)
        << capture();
}

// Sequences the terminal description does not know (a TERM that does not
// match the terminal) must not reach the program as an Esc and the rest.
TEST_F(Tmux, SequencesTheTerminalDescriptionDoesNotKnowAreDecodedOrDropped) {
    start(80, 25);
    ASSERT_TRUE(wait_for("Probe window")) << capture();
    run_command(tmux("send-keys -t probe -H 1b 5b 39 39 7e"));  // ESC [ 99 ~: no key at all
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(std::ifstream(status_file_).good())
        << "an unknown sequence ended the probe as an Esc";
    run_command(tmux("send-keys -t probe -H 1b 5b 31 31 7e"));  // ESC [ 11 ~: F1 in the older form
    EXPECT_EQ(wait_for_exit(), 128 + SIGTERM);
}

// What reaches the terminal once the picture is up, read through a pipe on
// the pane: a key that changes nothing sends nothing, a key that changes one
// cell sends a few bytes, and only a resize sends the whole screen again.
TEST_F(Tmux, OnlyTheCellsThatChangedAreSent) {
    start(80, 25);
    ASSERT_TRUE(wait_for("Drawn through the screen layer")) << capture();
    const std::string sent = temp_.path() + "/sent";
    ASSERT_EQ(
        run_command(tmux("pipe-pane -t probe " + shell_quoted("cat >> " + shell_quoted(sent))))
            .status,
        0);
    auto bytes_sent = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        std::ifstream in(sent, std::ios::binary | std::ios::ate);
        return in ? static_cast<long>(in.tellg()) : 0L;
    };
    const long at_start = bytes_sent();
    run_command(tmux("send-keys -t probe a b c"));
    const long after_keys = bytes_sent();
    EXPECT_EQ(after_keys, at_start) << "keys that change nothing sent output";
    run_command(tmux("send-keys -t probe +"));
    ASSERT_TRUE(wait_for("Drawn through the screen layer")) << capture();
    const long after_one_cell = bytes_sent();
    EXPECT_GT(after_one_cell, after_keys);
    EXPECT_LT(after_one_cell - after_keys, 64) << "one changed cell cost more than a few bytes";
    run_command(tmux("resize-window -t probe -x 81 -y 25"));
    const long after_resize = bytes_sent();
    EXPECT_GT(after_resize - after_one_cell, 2000) << "a resize should send every cell";
    run_command(tmux("send-keys -t probe Enter"));
    EXPECT_EQ(wait_for_exit(), 0);
}

// The installer itself, when it has been built in this tree: it must take
// the terminal, draw its first screen and wait there for a key.
TEST_F(Tmux, TheInstallerDrawsItsFirstScreen) {
    const std::string installer = std::string(PROJECT_BINARY_DIR) + "/bin/install";
    if (access(installer.c_str(), X_OK) != 0) GTEST_SKIP() << "bin/install is not built";
    start(80, 25, installer, "INSTALL_DRIVE_C=" + shell_quoted(temp_.path()));
    bool drawn = false;
    std::vector<std::string> rows;
    for (int i = 0; i < 200 && !drawn; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        rows.clear();
        std::istringstream in(capture());
        int filled = 0;
        for (std::string line; std::getline(in, line);) {
            rows.push_back(line);
            if (line.find_first_not_of(' ') != std::string::npos) ++filled;
        }
        drawn = filled >= 20;
    }
    EXPECT_TRUE(drawn) << capture();
    std::ifstream status(status_file_);
    EXPECT_FALSE(status.good()) << "the installer ended instead of waiting for a key";
}

}  // namespace
