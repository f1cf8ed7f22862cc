// The happy path once more on a real terminal: the installer of the disk in
// a tmux pane of its own, driven with send-keys and read with capture-pane,
// as a person would see it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/install_run.h"
#include "tests/support/tmux_pane.h"

namespace fs = std::filesystem;

namespace {

class TerminalInstall : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxPane::available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(machine_.ready());
        pane_ = std::make_unique<TmuxPane>("qorm-e2e", "disk", machine_.root() + "/status");
    }

    // The installer in an 80 x 25 pane with the pane's own TERM, so that the
    // key sequences tmux sends are the ones the terminal description names.
    void start() {
        const std::string program =
            "cd " + shell_quoted(disk_directory()) +
            " && env -u INSTALL_KEYS -u INSTALL_SCREEN_LOG LANG=C.UTF-8 LC_ALL=C.UTF-8"
            " INSTALL_DRIVE_A=" +
            shell_quoted(disk_directory()) +
            " INSTALL_DRIVE_C=" + shell_quoted(machine_.drive_c()) +
            " COMSPEC=" + shell_quoted("C:\\COMMAND.COM") + " ./install";
        const CommandResult started = pane_->start(80, 25, program);
        ASSERT_EQ(started.status, 0) << started.output;
    }

    std::vector<std::string> capture() const { return lines_of(pane_->capture()); }

    static bool holds(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    }

    // Polls the pane until `text` shows, for at most ten seconds; the rows.
    std::vector<std::string> wait_for(const std::string& text) const {
        return lines_of(pane_->wait_for(text));
    }

    void press(const std::string& key) const { pane_->send_keys(key); }

    int wait_for_exit() const { return pane_->wait_for_exit(); }

    // The row that holds `text`, or an empty text.
    static std::string row_with(const std::vector<std::string>& rows, const std::string& text) {
        for (const std::string& row : rows)
            if (row.find(text) != std::string::npos) return row;
        return {};
    }

    Machine machine_;
    std::unique_ptr<TmuxPane> pane_;
};

TEST_F(TerminalInstall, TheHappyPathAsAPersonSeesIt) {
    write_file(machine_.drive_c() + "/CONFIG.SYS", "files = 30\r\n");
    start();

    std::vector<std::string> rows = wait_for("Press ENTER to continue, ESC to exit");
    ASSERT_TRUE(holds(rows, "Press ENTER to continue, ESC to exit")) << row_with(rows, "");
    ASSERT_GE(rows.size(), 25u);
    EXPECT_NE(rows[0].find("Qorm 3.2"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("\u2592\u2592\u2592\u2592"), std::string::npos) << rows[1];
    EXPECT_TRUE(holds(rows, "Welcome to Qorm!"));

    press("Enter");
    rows = wait_for(" Source drive... ");
    ASSERT_TRUE(holds(rows, " Source drive... "));
    EXPECT_TRUE(holds(rows, "please enter the source drive"));
    EXPECT_NE(row_with(rows, "A:\\").find("\u258C     A:\\"), std::string::npos)
        << row_with(rows, "A:\\");

    press("Enter");
    rows = wait_for(" Destination drive... ");
    ASSERT_TRUE(holds(rows, " Destination drive... "));
    EXPECT_TRUE(holds(rows, "\u258C     C:\\QORM "));

    press("Enter");
    rows = wait_for("File installation complete!");
    ASSERT_TRUE(holds(rows, "File installation complete!"));
    EXPECT_NE(rows.back().find("Press ENTER to continue..."), std::string::npos) << rows.back();

    press("Enter");
    rows = wait_for(" Modify Config.sys file. ");
    ASSERT_TRUE(holds(rows, " Modify Config.sys file. "));
    EXPECT_TRUE(holds(rows, "\"files=xx\" statement in your CONFIG.SYS?"));
    EXPECT_TRUE(holds(rows, "  Yes            No  "));

    press("Enter");
    rows = wait_for("where your CONFIG.SYS files are");
    ASSERT_TRUE(holds(rows, "where your CONFIG.SYS files are"));
    press("Enter");
    rows = wait_for("Your CONFIG.SYS file has been modified and");
    ASSERT_TRUE(holds(rows, "Your CONFIG.SYS file has been modified and"));
    press("Enter");
    rows = wait_for(" View/Print Qorm manual ");
    ASSERT_TRUE(holds(rows, " View/Print Qorm manual "));
    // The manual: paging keys arrive as keys, and a key the viewer does not
    // use (End) leaves it open; only Esc returns.
    press("y");
    rows = wait_for("PgDn - next page");
    ASSERT_TRUE(holds(rows, "PgDn - next page"));
    press("NPage");
    rows = wait_for("PgUp");
    ASSERT_TRUE(holds(rows, "PgUp"));
    press("End");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    rows = capture();
    EXPECT_TRUE(holds(rows, "PgUp")) << "End left the viewer";
    EXPECT_FALSE(holds(rows, "Qorm is installed in the directory"));
    press("Escape");

    rows = wait_for("Qorm is installed in the directory");
    ASSERT_TRUE(holds(rows, "Qorm is installed in the directory"));
    EXPECT_TRUE(holds(rows, "C:\\QORM"));
    // The host directory of drive C, which this test mounts itself.
    EXPECT_TRUE(holds(rows, machine_.drive_c() + "/QORM/QORM32.EXE *.c"))
        << row_with(rows, "QORM32.EXE *.c");
    EXPECT_TRUE(holds(rows, " Press ESC to exit "));
    press("Escape");
    EXPECT_EQ(wait_for_exit(), 0);

    EXPECT_EQ(read_file(machine_.drive_c() + "/CONFIG.SYS"), "REM files = 30\r\nFILES=60\r\n");
    for (const std::string& name : disk_files()) {
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(fs::exists(machine_.drive_c() + "/QORM/" + upper)) << upper;
    }
}

}  // namespace
