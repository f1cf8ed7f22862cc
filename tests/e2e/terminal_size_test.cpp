// The installer on terminals it cannot draw on: one too small for 80 x 25
// (the message, the keys that leave it, a resize back) and terminal types
// without cursor addressing, each in a tmux pane of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/install_run.h"
#include "tests/support/tmux_pane.h"

namespace {

const std::string size_message_start = "install needs a terminal of at least 80 x 25 characters;";

class TerminalSize : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(machine_.ready());
        new_pane("qorm-size");
    }

    // A tmux server of its own for each run: starting a new server on the
    // socket of one just killed can race with its going.
    void new_pane(const std::string& socket_name) {
        pane_.reset();
        const std::string status = machine_.root() + "/status-" + socket_name;
        std::remove(status.c_str());
        pane_ = std::make_unique<TmuxPane>(socket_name, "disk", status);
    }

    void start(int columns, int rows, const std::string& term = "") {
        const std::string program =
            "cd " + shell_quoted(disk_directory()) +
            " && env -u INSTALL_KEYS -u INSTALL_SCREEN_LOG LANG=C.UTF-8 LC_ALL=C.UTF-8" +
            (term.empty() ? "" : " TERM=" + shell_quoted(term)) +
            " INSTALL_DRIVE_A=" + shell_quoted(disk_directory()) +
            " INSTALL_DRIVE_C=" + shell_quoted(machine_.drive_c()) +
            " COMSPEC=" + shell_quoted("C:\\COMMAND.COM") + " ./install";
        const CommandResult started = pane_->start(columns, rows, program);
        ASSERT_EQ(started.status, 0) << started.output;
    }

    void resize(int columns, int rows) const {
        const CommandResult done = run_command(pane_->tmux(
            "resize-window -t disk -x " + std::to_string(columns) + " -y " + std::to_string(rows)));
        ASSERT_EQ(done.status, 0) << done.output;
    }

    // The pane's rows, blanks at their ends dropped, joined by one blank.
    static std::string joined(const std::string& capture) {
        std::string text;
        for (std::string row : lines_of(capture)) {
            while (!row.empty() && row.back() == ' ') row.pop_back();
            if (row.empty()) continue;
            text += (text.empty() ? "" : " ") + row;
        }
        return text;
    }

    Machine machine_;
    std::unique_ptr<TmuxPane> pane_;
};

// The message is cut at blanks only, so joining its rows gives it back
// whole; each key it names ends the program with status 2 and the terminal
// given back (the message gone, the reason left on the shell's screen).
TEST_F(TerminalSize, TheTooSmallMessageIsWrappedAndEachKeyItNamesLeaves) {
    int run = 0;
    for (const char* key : {"q", "Escape", "C-c"}) {
        SCOPED_TRACE(key);
        new_pane("qorm-small-" + std::to_string(++run));
        start(60, 20);
        const std::string shown = pane_->wait_for("Please enlarge");
        std::string message = joined(shown);
        EXPECT_EQ(message, size_message_start +
                               " this one is 60 x 20. Please enlarge it, or press Esc or q to "
                               "leave.");
        for (const std::string& row : lines_of(shown)) EXPECT_LE(row.size(), 60u) << row;

        pane_->send_keys(key);
        EXPECT_EQ(pane_->wait_for_exit(), 2);
        const std::string after = pane_->capture();
        EXPECT_EQ(after.find(size_message_start), std::string::npos) << after;
        EXPECT_NE(after.find("install: left while the terminal was smaller than 80 x 25"),
                  std::string::npos)
            << after;
    }
}

// Smaller and back: the same screen, colours and all; keys typed while it
// was too small have not answered anything.
TEST_F(TerminalSize, AResizeBackRedrawsTheScreenAsItWas) {
    start(80, 25);
    pane_->wait_for("Welcome to Qorm!");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::string before = pane_->capture(true);
    ASSERT_NE(before.find("Welcome to Qorm!"), std::string::npos);

    resize(80, 24);
    ASSERT_NE(pane_->wait_for("Please enlarge").find("this one is 80 x 24"), std::string::npos);
    pane_->send_keys("Enter");
    resize(90, 30);
    resize(80, 25);
    pane_->wait_for("Welcome to Qorm!");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(pane_->capture(true), before);

    pane_->send_keys("Escape");
    pane_->wait_for("Installation of Qorm is incomplete.");
    pane_->send_keys("Escape");
    EXPECT_EQ(pane_->wait_for_exit(), 0);
}

TEST_F(TerminalSize, ATerminalThatCannotPlaceTheCursorIsRefused) {
    struct Case {
        const char* term;
        const char* line;
    };
    const Case cases[] = {
        {"dumb", "install: the terminal type TERM=dumb cannot place the cursor"},
        {"no-such-terminal", "install: the terminal type TERM=no-such-terminal is not known"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        new_pane(std::string("qorm-term-") + c.term);
        start(80, 25, c.term);
        EXPECT_EQ(pane_->wait_for_exit(), 2);
        const std::string shown = joined(pane_->capture());
        EXPECT_NE(shown.find(c.line), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Welcome"), std::string::npos) << shown;
    }
}

}  // namespace
