// How a run of the install disk ends, as a script or a CI job that starts it
// sees it: the exit status of each ending, the drive map refused before any
// screen, the transcript of an unattended run and the host directory that
// the closing screen names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/install_run.h"

namespace fs = std::filesystem;

namespace {

// Enter on the welcome, source and destination screens; Esc after the
// files skips CONFIG.SYS and the manual; Esc on the closing screen.
constexpr const char* whole_install = "<Enter><Enter><Enter><Esc><Esc>";

class InstallEndings : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(machine.ready()); }

    std::string transcript_path() const { return machine.root() + "/transcript.txt"; }

    Machine machine;
};

TEST_F(InstallEndings, TheExitStatusSaysHowTheRunEnded) {
    struct Case {
        const char* what;
        std::string keys;
        std::vector<std::string> settings;
        int status;
    };
    const std::vector<Case> cases = {
        {"installed", whole_install, {}, 0},
        {"Esc on the welcome screen: the script's own end", "<Esc><Esc>", {}, 0},
        {"quit at the space check", "<Enter><Enter><Enter><Esc>", {"INSTALL_FREE_C=150000"}, 1},
        {"quit at a full disk", "<Enter><Enter><Enter><Esc>", {"INSTALL_FAULT=write:3+:101"}, 1},
        {"keys ran out", "<Enter>", {}, 3},
        {"keys that cannot be read", "<Nokey>", {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove_all(machine.drive_c() + "/QORM", ignored);
        const InstallRun run = machine.install(c.keys, c.settings);
        EXPECT_EQ(run.status, c.status) << run.errors;
    }
}

// A mounted drive that is missing or not a directory is the person's
// mistake at the command line: one line naming the variable and the path,
// status 2, and not a single screen.
TEST_F(InstallEndings, AnUnusableMountedDriveIsRefusedBeforeAnyScreen) {
    const std::string file = machine.root() + "/plain_file";
    { std::ofstream(file) << "x"; }
    struct Case {
        std::string setting;
        std::string line;
    };
    const std::string missing = machine.root() + "/missing";
    const std::vector<Case> cases = {
        {"INSTALL_DRIVE_D=" + missing,
         "install: INSTALL_DRIVE_D=" + missing + ": no such directory\n"},
        {"INSTALL_DRIVE_C=" + file, "install: INSTALL_DRIVE_C=" + file + ": not a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const InstallRun run = machine.install(whole_install, {c.setting});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors, c.line);
        EXPECT_TRUE(run.screens.empty()) << run.screens.size() << " screens";
    }
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(InstallEndings, TheTranscriptOfAWholeInstall) {
    { std::ofstream(transcript_path()) << "an earlier run\n"; }
    const InstallRun run =
        machine.install(whole_install, {"INSTALL_TRANSCRIPT=" + transcript_path()});
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> expected = {"an earlier run", "Created directory: C:\\QORM"};
    for (const char* name :
         {"HISTORY.TXT", "LICENSE.TXT", "PACKING.LST", "READ_ME.1ST", "RES_WORD.TXT",
          "SITELICE.TXT", "WARRANTY.TXT", "WIN_RES.TXT", "QORM32.EXE", "QORM32.TXT"})
        expected.push_back(std::string("Copied file: C:\\QORM\\") + name);
    expected.push_back("Outcome: completed (exit status 0)");
    EXPECT_EQ(lines_of(read_file(transcript_path())), expected);
}

// The third write fails for good: two files are in place, the dialog is in
// the transcript with its code, and the last line tells of the quit.
TEST_F(InstallEndings, TheTranscriptOfAStopAtAFullDisk) {
    const InstallRun run =
        machine.install("<Enter><Enter><Enter><Esc>",
                        {"INSTALL_TRANSCRIPT=" + transcript_path(), "INSTALL_FAULT=write:3+:101"});
    ASSERT_EQ(run.status, 1) << run.errors;
    const std::vector<std::string> lines = lines_of(read_file(transcript_path()));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Created directory: C:\\QORM");
    int copied = 0;
    for (const std::string& line : lines) copied += line.rfind("Copied file: ", 0) == 0;
    EXPECT_LT(copied, 10);
    const std::string& dialog = lines[lines.size() - 2];
    EXPECT_EQ(dialog.rfind("Error dialog 101: ", 0), 0u) << dialog;
    EXPECT_NE(dialog.find("full"), std::string::npos) << dialog;
    EXPECT_EQ(lines.back(), "Outcome: quit after an error dialog (exit status 1)");
}

TEST_F(InstallEndings, AStartThatFailsEndsTheTranscriptToo) {
    const InstallRun run = machine.install(
        whole_install,
        {"INSTALL_TRANSCRIPT=" + transcript_path(), "INSTALL_DRIVE_D=" + machine.root() + "/none"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(read_file(transcript_path()), "Outcome: start-up problem (exit status 2)\n");
}

TEST_F(InstallEndings, ATranscriptThatCannotBeWrittenStopsTheStart) {
    const std::string path = machine.root() + "/no/such/dir/t.txt";
    const InstallRun run = machine.install(whole_install, {"INSTALL_TRANSCRIPT=" + path});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors.rfind("install: INSTALL_TRANSCRIPT=" + path + ": ", 0), 0u) << run.errors;
    EXPECT_TRUE(run.screens.empty());
}

// Files that went to a drive of the person's own: the closing screen names
// that drive's host directory, not the default drive C.
TEST_F(InstallEndings, TheClosingScreenNamesTheHostDirectoryOfTheDestination) {
    const std::string drive_d = machine.root() + "/d";
    fs::create_directory(drive_d);
    const InstallRun run =
        machine.install(whole_install, {"INSTALL_DRIVE_D=" + drive_d, "COMSPEC=D:\\COMMAND.COM"});
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_TRUE(fs::exists(drive_d + "/QORM/QORM32.EXE"));
    const int closing = run.find("which on this computer is the directory");
    ASSERT_GE(closing, 0);
    const Screen& screen = run.screens[closing];
    EXPECT_EQ(screen.text_at(15, 7, 7), "D:\\QORM");
    const std::string shown = drive_d + "/QORM";
    ASSERT_LE(shown.size(), 56u) << "the temporary directory is too long for this test";
    EXPECT_EQ(screen.text_at(13, 10, static_cast<int>(shown.size()) + 1), shown + " ");
    EXPECT_TRUE(screen.shows(shown + "/QORM32.EXE *.c"));
    EXPECT_FALSE(screen.shows("drive_c"));
}

// --help and --version as the first parameter answer at once, without a
// screen; anywhere else they are ignored, as every parameter after the
// first always was.
TEST_F(InstallEndings, HelpAndVersionAsTheFirstParameter) {
    const std::string program = shell_quoted(disk_directory() + "/install");
    CommandResult help = run_command("env -i " + program + " --help 2>/dev/null");
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: install [BW | ONECOLOR]\n", 0), 0u) << help.output;
    for (const char* documented : {"INSTALL_TRANSCRIPT", "INSTALL_KEYS", "Exit status: 0"})
        EXPECT_NE(help.output.find(documented), std::string::npos) << documented;
    CommandResult version = run_command("env -i " + program + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "install (qorm) 3.2\n");

    const CommandResult later = run_command(
        "cd " + shell_quoted(disk_directory()) + " && env -i INSTALL_KEYS='<Esc><Esc>' " +
        "INSTALL_DRIVE_C=" + shell_quoted(machine.drive_c()) + " ./install BW --help");
    EXPECT_EQ(later.status, 0);
    EXPECT_EQ(later.output.find("usage:"), std::string::npos) << later.output;
}

}  // namespace
