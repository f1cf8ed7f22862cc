// The ways through the carried script, run on the build's install disk:
// what each screen shows, what lands on drive C, what CONFIG.SYS becomes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/install_run.h"

namespace fs = std::filesystem;

namespace {

const std::string config_sys = "DEVICE=C:\\DOS\\HIMEM.SYS\r\nfiles = 30\r\nBUFFERS=20\r\n";
const std::string rewritten_config_sys =
    "DEVICE=C:\\DOS\\HIMEM.SYS\r\nREM files = 30\r\nBUFFERS=20\r\nFILES=60\r\n";
const std::string older_backup = "an older backup\r\n";

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> entries_of(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code failed;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, failed))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every file of the disk is in `directory` under its name in capitals, byte
// for byte, and nothing else is there.
void expect_installed(const std::string& directory) {
    std::vector<std::string> expected;
    for (const std::string& name : disk_files()) {
        expected.push_back(upper(name));
        EXPECT_EQ(read_file(directory + "/" + upper(name)),
                  read_file(disk_directory() + "/" + name))
            << name;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries_of(directory), expected);
    struct stat program {};
    ASSERT_EQ(stat((directory + "/QORM32.EXE").c_str(), &program), 0);
    EXPECT_NE(program.st_mode & S_IXUSR, 0u) << "the installed program is not runnable";
}

bool is_blank(const Screen& screen) {
    for (const std::string& row : screen.rows)
        if (row.find_first_not_of(' ') != std::string::npos) return false;
    return true;
}

std::string blanks(int n) {
    return std::string(n, ' ');
}

class InstallPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(machine.ready());
        ASSERT_TRUE(fs::exists(disk_directory() + "/install")) << "the install disk is not built";
        write_file(machine.drive_c() + "/CONFIG.SYS", config_sys);
    }
    Machine machine;
};

// Enter on every screen and on the highlighted Yes, Y for the manual, Esc to
// leave the viewer; on the closing screen F1 first, which must not end it.
TEST_F(InstallPaths, EnterEverywhereInstallsIntoQormOfTheBootDrive) {
    const InstallRun run =
        machine.install("<Enter><Enter><Enter><Enter><Enter><Enter><Enter>y<Esc><F1><Esc>");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    expect_installed(machine.drive_c() + "/QORM");
    EXPECT_EQ(read_file(machine.drive_c() + "/CONFIG.SYS"), rewritten_config_sys);
    EXPECT_EQ(read_file(machine.drive_c() + "/CONFIG.OLD"), config_sys);
    ASSERT_FALSE(run.screens.empty());

    // Welcome: title line, background, the white window with its footer.
    const Screen& welcome = run.screens.front();
    EXPECT_NE(welcome.text_at(1, 1, 80).find("Installation"), std::string::npos) << welcome.rows[0];
    EXPECT_EQ(welcome.attribute(1, 1), 0x70);
    EXPECT_EQ(welcome.text_at(1, 2, 1), "\u2592");
    EXPECT_EQ(welcome.attribute(1, 2), 0x13);
    EXPECT_EQ(welcome.text_at(10, 21, 36), "Press ENTER to continue, ESC to exit");
    EXPECT_EQ(welcome.text_at(10, 4, 1), "\u2588");  // colour 15 fills with full blocks
    EXPECT_EQ(welcome.text_at(9, 5, 1), "\u258C");
    EXPECT_EQ(welcome.attribute(11, 5), 0x70);

    // Source and destination fields, preset with the start directory and the
    // QORM directory of the boot drive, white on magenta.
    const int source = run.find(" Source drive... ");
    ASSERT_GE(source, 0);
    EXPECT_EQ(run.screens[source].text_at(15, 14, 50), "A:\\" + blanks(47));
    EXPECT_EQ(run.screens[source].attribute(15, 14), 0x5F);
    EXPECT_EQ(run.screens[source].text_at(10, 18, 36), "Press ENTER to continue, ESC to quit");
    const int destination = run.find(" Destination drive... ", source);
    ASSERT_GT(destination, source);
    EXPECT_EQ(run.screens[destination].text_at(15, 14, 8), "C:\\QORM ");

    const int complete = run.find("File installation complete!", destination);
    ASSERT_GT(complete, destination);
    EXPECT_EQ(run.screens[complete].text_at(28, 25, 26), "Press ENTER to continue...");
    EXPECT_TRUE(run.screens[complete].shows(" Installing Files "));

    // The CONFIG.SYS question: Yes highlighted in magenta, No in light grey.
    const int question = run.find(" Modify Config.sys file. ", complete);
    ASSERT_GT(question, complete);
    const Screen& buttons = run.screens[question];
    EXPECT_EQ(buttons.text_at(30, 17, 7), "  Yes  ");
    EXPECT_EQ(buttons.text_at(45, 17, 6), "  No  ");
    EXPECT_EQ(buttons.attribute(30, 16), 0x55);
    EXPECT_EQ(buttons.attribute(30, 17), 0x50);
    EXPECT_EQ(buttons.attribute(45, 16), 0x77);
    EXPECT_EQ(buttons.attribute(45, 17), 0x70);
    EXPECT_EQ(buttons.text_at(25, 25, 26), blanks(26)) << "the status line was not cleared";

    const int location = run.find("where your CONFIG.SYS files are", question);
    ASSERT_GT(location, question);
    EXPECT_EQ(run.screens[location].text_at(15, 14, 4), "C:\\ ");
    const int done = run.find("Your CONFIG.SYS file has been modified and", location);
    ASSERT_GT(done, location);
    EXPECT_EQ(run.screens[done].text_at(15, 13, 4), "C:\\ ");
    EXPECT_EQ(run.screens[done].attribute(15, 13), 0x7F);

    // The manual in the viewer: its first line on the top row.
    const int manual = run.find(" View/Print Qorm manual ", done);
    ASSERT_GT(manual, done);
    const std::string manual_text = read_file(disk_directory() + "/qorm32.txt");
    const std::string first_line = manual_text.substr(0, manual_text.find('\n'));
    ASSERT_FALSE(first_line.empty());
    const int viewer = run.find(first_line, manual);
    ASSERT_GT(viewer, manual);
    EXPECT_TRUE(run.screens[viewer].shows("PgDn - next page"));

    // Closing screen without the title line; F1 left it standing.
    const int closing = run.find("Qorm is installed in the directory", viewer);
    ASSERT_GT(closing, viewer);
    EXPECT_EQ(run.screens[closing].text_at(15, 7, 8), "C:\\QORM ");
    EXPECT_EQ(run.screens[closing].text_at(1, 1, 80), blanks(80));
    EXPECT_EQ(run.screens[closing].text_at(10, 22, 17), "Press ESC to exit");
    EXPECT_EQ(run.find("Installation of Qorm is incomplete."), -1);
    EXPECT_GE(run.find("Qorm is installed in the directory", closing + 1), 0)
        << "F1 ended the closing screen";
    EXPECT_TRUE(is_blank(run.screens.back()));
}

// Esc on the welcome screen and on either directory screen: the screen for
// an unfinished installation, and nothing on the disk.
TEST_F(InstallPaths, EscBeforeTheCopyLeavesTheDiskAlone) {
    for (const std::string keys : {"<Esc><Esc>", "<Enter><Esc><Esc>", "<Enter><Enter><Esc><Esc>"}) {
        SCOPED_TRACE(keys);
        const InstallRun run = machine.install(keys);
        EXPECT_EQ(run.status, 0) << run.errors;
        const int unfinished = run.find("Installation of Qorm is incomplete.");
        ASSERT_GE(unfinished, 0);
        EXPECT_TRUE(run.screens[unfinished].shows("attemping to run Qorm."));
        EXPECT_EQ(run.screens[unfinished].text_at(10, 22, 17), "Press ESC to exit");
        EXPECT_EQ(entries_of(machine.drive_c()), std::vector<std::string>{"CONFIG.SYS"});
        EXPECT_EQ(read_file(machine.drive_c() + "/CONFIG.SYS"), config_sys);
        ASSERT_FALSE(run.screens.empty());
        EXPECT_TRUE(is_blank(run.screens.back()));
    }
}

// After the files: the CONFIG.SYS question and the manual question. An
// older CONFIG.OLD is there; a Yes brings the overwrite question for it.
TEST_F(InstallPaths, ConfigSysAndManualAnswers) {
    struct Case {
        const char* keys;
        bool config_changed;
        bool manual_asked;
        bool viewer_opened;
    };
    const Case cases[] = {
        {"<Enter><Enter><Enter><Enter><Right><Enter>n<Esc>", false, true, false},      // No, then N
        {"<Enter><Enter><Enter><Enter><Right><Enter>y<Esc><Esc>", false, true, true},  // No, then Y
        {"<Enter><Enter><Enter><Enter><Enter><Esc>n<Esc>", false, true,
         false},  // Yes, Esc on the location
        {"<Enter><Enter><Enter><Enter><Enter><Enter>y<Enter>n<Esc>", true, true,
         false},                                                   // Yes, then N
        {"<Enter><Enter><Enter><Esc><Esc>", false, false, false},  // Esc once copied
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::error_code ignored;
        fs::remove_all(machine.drive_c() + "/QORM", ignored);
        write_file(machine.drive_c() + "/CONFIG.SYS", config_sys);
        write_file(machine.drive_c() + "/CONFIG.OLD", older_backup);
        const InstallRun run = machine.install(c.keys);
        ASSERT_EQ(run.status, 0) << run.errors;
        expect_installed(machine.drive_c() + "/QORM");
        EXPECT_EQ(read_file(machine.drive_c() + "/CONFIG.SYS"),
                  c.config_changed ? rewritten_config_sys : config_sys);
        EXPECT_EQ(read_file(machine.drive_c() + "/CONFIG.OLD"),
                  c.config_changed ? config_sys : older_backup);
        EXPECT_EQ(entries_of(machine.drive_c()),
                  (std::vector<std::string>{"CONFIG.OLD", "CONFIG.SYS", "QORM"}));
        const int manual = run.find(" View/Print Qorm manual ");
        EXPECT_EQ(manual >= 0, c.manual_asked);
        EXPECT_EQ(run.find("PgDn - next page") >= 0, c.viewer_opened);
        EXPECT_GT(run.find("Qorm is installed in the directory"), manual);
        EXPECT_EQ(run.find("Installation of Qorm is incomplete."), -1);
    }
}

// Yes with no CONFIG.SYS where it was looked for: the backup finds no
// source, and quitting that dialog ends the run with the files in place.
TEST_F(InstallPaths, AMissingConfigSysEndsTheRunAfterTheFiles) {
    fs::remove(machine.drive_c() + "/CONFIG.SYS");
    const InstallRun run = machine.install("<Enter><Enter><Enter><Enter><Enter><Enter><Esc>");
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_GE(run.find("Cannot locate file: C:\\CONFIG.SYS"), 0);
    expect_installed(machine.drive_c() + "/QORM");
    EXPECT_EQ(entries_of(machine.drive_c()), std::vector<std::string>{"QORM"});
    EXPECT_EQ(run.find("Qorm is installed in the directory"), -1);
}

// C:\QORM\ typed over the preset: the directory is still C:\QORM, and the
// manual, named with a doubled backslash then, still opens.
TEST_F(InstallPaths, ADestinationWithATrailingBackslash) {
    const InstallRun run =
        machine.install("<Enter><Enter>C:\\QORM\\<Enter><Enter><Right><Enter>y<Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.errors;
    expect_installed(machine.drive_c() + "/QORM");
    EXPECT_EQ(entries_of(machine.drive_c()), (std::vector<std::string>{"CONFIG.SYS", "QORM"}));
    EXPECT_GE(run.find("PgDn - next page"), 0);
}

TEST_F(InstallPaths, TooLittleSpaceStopsBeforeAnyCopy) {
    const InstallRun run = machine.install("<Enter><Enter><Enter><Esc>", {"INSTALL_FREE_C=150000"});
    EXPECT_EQ(run.status, 1) << run.errors;
    const int dialog = run.find("Not enough free space on disk");
    ASSERT_GE(dialog, 0);
    EXPECT_EQ(run.screens[dialog].text_at(68, 17, 6), "200000");
    EXPECT_EQ(entries_of(machine.drive_c()), std::vector<std::string>{"CONFIG.SYS"});
    EXPECT_EQ(run.find("Installing Files"), -1);
}

// An existing C:\QORM: the question, then Y installs into it, N or Esc end
// the installation with the directory as it was.
TEST_F(InstallPaths, AnExistingDestinationIsAskedAbout) {
    struct Case {
        const char* answer;
        bool installed;
    };
    for (const Case c : {Case{"y", true}, Case{"n", false}, Case{"<Esc>", false}}) {
        SCOPED_TRACE(c.answer);
        std::error_code ignored;
        fs::remove_all(machine.drive_c() + "/QORM", ignored);
        fs::create_directory(machine.drive_c() + "/QORM");
        const InstallRun run = machine.install(std::string("<Enter><Enter><Enter>") + c.answer +
                                               "<Enter><Right><Enter>n<Esc>");
        ASSERT_EQ(run.status, c.installed ? 0 : 1) << run.errors;
        const int question = run.find("Directory already exists: C:\\QORM");
        ASSERT_GE(question, 0);
        if (c.installed) {
            expect_installed(machine.drive_c() + "/QORM");
            EXPECT_GT(run.find("Qorm is installed in the directory", question), question);
        } else {
            EXPECT_EQ(entries_of(machine.drive_c() + "/QORM"), std::vector<std::string>{});
            EXPECT_EQ(run.find("File installation complete!"), -1);
        }
    }
}

}  // namespace
