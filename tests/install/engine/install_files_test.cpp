// Tests of the INSTALLFILES block run by the interpreter: DESTDIR and its
// question, COPY of files and patterns with the file-name field, the label
// check, EXTRACT with its dialog, and the log lines each writes.
#include "install/engine/install_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "host/dos_errors.h"
#include "host/video_memory.h"
#include "install/engine/volume_label.h"
#include "install/extract/lzw_codec.h"
#include "tests/install/engine/script_runner.h"
#include "tests/install/extract/install_fixture.h"

namespace {

class InstallFiles : public InstallFixture {
  protected:
    // INSTALLFILES with OPENLOG before it; `body` goes between DESTDIR and
    // ENDINSTALL.
    std::string run_block(const std::string& destination,
                          const std::function<void(Script&)>& body = {}) {
        Script s;
        s.step(Opcode::OPENLOG, "C:\\INSTALL.LOG").step(Opcode::INSTALLFILES);
        s.step(Opcode::DESTDIR, destination);
        if (body) body(s);
        s.step(Opcode::ENDINSTALL);
        run(s);
        return read("c/INSTALL.LOG");
    }
};

TEST_F(InstallFiles, DestdirMakesTheDirectoryAndLogsWhatItFound) {
    struct Case {
        const char* what;
        std::string destination, existing, key, log, made;
    } cases[] = {
        {"new", "c:\\new", "", "", "Created directory: C:\\NEW\r\n", "c/NEW"},
        {"nested", "C:\\\\A\\B", "", "", "Created directory: C:\\A\\B\r\n", "c/A/B"},
        {"blanks", "C:\\ SP ACE", "", "", "Created directory: C:\\SPACE\r\n", "c/SPACE"},
        // DOS makes no directory of a name ending in a backslash: the ancestor
        // loop makes it, and neither attempt of the step itself succeeds.
        {"final backslash", "C:\\QORM\\", "", "", "Directory exists: C:\\QORM\\\r\n", "c/QORM"},
        {"existing", "C:\\OLD", "c/OLD", "y", "Directory exists: C:\\OLD\r\n", "c/OLD"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(host("c"));
        std::filesystem::create_directory(host("c"));
        if (!c.existing.empty()) std::filesystem::create_directory(host(c.existing));
        keys(c.key);
        EXPECT_EQ(run_block(c.destination), c.log) << c.what;
        EXPECT_TRUE(std::filesystem::is_directory(host(c.made))) << c.what;
        // The question comes only for a directory that was there already.
        ASSERT_EQ(backend->screens.size(), c.key.empty() ? 0u : 1u) << c.what;
        if (!c.key.empty()) {
            EXPECT_NE(dialog_rows()[0].find("Directory already exists: C:\\OLD"),
                      std::string::npos);
        }
    }
}

TEST_F(InstallFiles, DestdirThatExistsQuitsOnNo) {
    std::filesystem::create_directory(host("c/OLD"));
    keys("n");
    EXPECT_EXIT(run_block("C:\\OLD"), ::testing::ExitedWithCode(1), "");
}

TEST_F(InstallFiles, CopiesPlainFilesOfAPatternWithTheirDates) {
    write("a/ONE.TXT", "one");
    write("a/TWO.DAT", "two");
    write("a/.HIDDEN", "hidden");
    std::filesystem::create_directory(host("a/SUBDIR.X"));
    auto old_time =
        std::filesystem::last_write_time(host("a/ONE.TXT")) - std::chrono::hours(24 * 400);
    std::filesystem::last_write_time(host("a/ONE.TXT"), old_time);
    std::string log = run_block("C:\\DEST", [](Script& s) {
        s.step(Opcode::NAMEPOS, Bytes{10, 5, 14, 1});
        s.step(Opcode::COPY, "A:\\*.*");
        s.step(Opcode::COPY, "a:\\*.none");  // matches nothing
    });
    EXPECT_EQ(names_in("c/DEST"), (std::vector<std::string>{"ONE.TXT", "TWO.DAT"}));
    EXPECT_EQ(read("c/DEST/ONE.TXT"), "one");
    EXPECT_EQ(std::filesystem::last_write_time(host("c/DEST/ONE.TXT")), old_time);
    // One line per copied file, in the order the search found them; the
    // name shown last is the second one, in its 12-character field.
    std::string one = "Copied file: C:\\DEST\\ONE.TXT\r\n",
                two = "Copied file: C:\\DEST\\TWO.DAT\r\n";
    std::string created = "Created directory: C:\\DEST\r\n";
    ASSERT_TRUE(log == created + one + two || log == created + two + one) << log;
    std::string last_shown = log.ends_with(one) ? "ONE.TXT     " : "TWO.DAT     ";
    std::string field;
    for (int c = 10; c < 22; ++c) field.push_back(static_cast<char>(host::cell_character(c, 5)));
    EXPECT_EQ(field, last_shown);
    EXPECT_EQ(host::cell_attribute(10, 5), host::pack_attribute(14, 1));
}

TEST_F(InstallFiles, CopyOfOneFileWithoutNameField) {
    write("a/README.TXT", "text");
    std::string log = run_block("C:\\D", [](Script& s) { s.step(Opcode::COPY, "A:\\readme.txt"); });
    EXPECT_EQ(read("c/D/README.TXT"), "text");
    EXPECT_EQ(log, "Created directory: C:\\D\r\nCopied file: C:\\D\\README.TXT\r\n");
    for (int row = 1; row <= 25; ++row)  // nothing was shown
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(host::cell_character(c, row), ' ');
}

TEST_F(InstallFiles, DeclinedOverwriteKeepsTheFileAndItsLogLine) {
    write("a/X.TXT", "new");
    write("c/D/X.TXT", "old");
    keys("yn");  // the directory exists: go on; the file exists: keep it
    std::string log = run_block("C:\\D", [](Script& s) { s.step(Opcode::COPY, "A:\\X.TXT"); });
    EXPECT_EQ(read("c/D/X.TXT"), "old");
    EXPECT_EQ(log, "Directory exists: C:\\D\r\nCopied file: C:\\D\\X.TXT\r\n");
}

// A destination of 76 characters leaves room for a backslash and names of
// up to 3 characters; a longer name is passed over rather than cut.
TEST_F(InstallFiles, NamesThatMakeTooLongAPathAreSkipped) {
    std::string deep = "C:\\" + std::string(73, 'L');
    write("a/ABC", "short");
    write("a/ABCD", "long");
    std::string log = run_block(deep, [](Script& s) {
        s.step(Opcode::COPY, "A:\\ABC");
        s.step(Opcode::COPY, "A:\\ABCD");
    });
    std::string dir = "c/" + std::string(73, 'L');
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"ABC"});
    EXPECT_EQ(log, "Created directory: " + deep + "\r\nCopied file: " + deep + "\\ABC\r\n");
}

// EXTRACT's guard counts the destination and the archive's name without
// its extension: with a destination of 76 characters an archive named with
// 4 characters is expanded, one named with 5 is passed over.
TEST_F(InstallFiles, ExtractPassesOverAnArchiveWhoseNameMakesTooLongAPath) {
    std::string deep = "C:\\" + std::string(73, 'L');
    write("a/QORM.ARCHIVE", archive_member("A", "a"));
    write("a/QORMS.ARC", archive_member("B", "b"));
    std::string log = run_block(deep, [](Script& s) {
        s.step(Opcode::EXTRACT, "A:\\QORM.ARCHIVE");
        s.step(Opcode::EXTRACT, "A:\\QORMS.ARC");
    });
    std::string dir = "c/" + std::string(73, 'L');
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"A"});
    EXPECT_EQ(log, "Created directory: " + deep + "\r\nExtracted file: " + deep + "\\A\r\n");
}

TEST_F(InstallFiles, LabelCheckReadsTheVolumeLabel) {
    struct Case {
        std::string disk, expected;
    } cases[] = {
        {"INSTALLDISK", "INSTALLDISK"}, {"INSTALLDISK", "install disk"}, {"DISK1", "DISK1"}};
    for (const Case& c : cases) {
        config.drives[0].label = c.disk;
        reset_machine();
        std::filesystem::remove_all(host("c/D"));
        write("a/F.TXT", "f");
        keys("");
        run_block("C:\\D", [&](Script& s) {
            s.step(Opcode::DISKLABEL, c.expected);
            s.step(Opcode::COPY, "A:\\F.TXT");
        });
        EXPECT_EQ(read("c/D/F.TXT"), "f") << c.expected;
        EXPECT_TRUE(backend->screens.empty()) << c.expected;
    }
    config.drives[0].label = "INSTALLDISK";
    reset_machine();
    EXPECT_EQ(volume_label("A:"), "INSTALLDISK");
    config.drives[0].label = "";
    reset_machine();
    EXPECT_EQ(volume_label("A:"), "");
}

// A wrong label asks until the right disk is in; Esc quits.
TEST_F(InstallFiles, WrongLabelAsksAgain) {
    write("a/F.TXT", "f");
    config.drives[0].label = "OTHER";
    reset_machine();
    keys("<Enter><Esc>");
    EXPECT_EXIT(run_block("C:\\D",
                          [](Script& s) {
                              s.step(Opcode::DISKLABEL, "INSTALL");
                              s.step(Opcode::COPY, "A:\\F.TXT");
                          }),
                ::testing::ExitedWithCode(1), "");
    EXPECT_FALSE(exists("c/D/F.TXT"));

    config.drives[0].label = "";  // a disk without a label never matches
    reset_machine();
    keys("<Esc>");
    EXPECT_EXIT(run_block("C:\\D",
                          [](Script& s) {
                              s.step(Opcode::DISKLABEL, "INSTALL");
                              s.step(Opcode::EXTRACT, "A:\\F.ARC");
                          }),
                ::testing::ExitedWithCode(1), "");
}

TEST_F(InstallFiles, ExtractExpandsIntoTheDestination) {
    write("a/DISK.ARC",
          archive_member("SUB\\MANUAL.TXT", "manual") + archive_member("Q.EXE", "program"));
    std::string log = run_block("C:\\QORM", [](Script& s) {
        s.step(Opcode::NAMEPOS, Bytes{1, 2, 7, 1});
        s.step(Opcode::EXTRACT, "a:\\disk.arc");
    });
    EXPECT_EQ(read("c/QORM/MANUAL.TXT"), "manual");
    EXPECT_EQ(read("c/QORM/Q.EXE"), "program");
    EXPECT_EQ(log,
              "Created directory: C:\\QORM\r\n"
              "Extracted file: C:\\QORM\\MANUAL.TXT\r\n"
              "Extracted file: C:\\QORM\\Q.EXE\r\n");
}

// A write that fails while a member is expanded comes back to the step,
// whose dialog offers Enter for a drive that is not ready: the archive is
// then extracted again, and only the complete file is logged.
TEST_F(InstallFiles, ExtractRetriesAfterAFailedWrite) {
    write("a/DISK.ARC", archive_member("BIG.TXT", std::string(9000, 'b')));
    keys("<Enter>");
    // Write 1 is the log's first line; write 2 the first block of BIG.TXT.
    dos_set_faults({{DosFaultOp::write, 2, dos_drive_not_ready, false}});
    std::string log =
        run_block("C:\\D", [](Script& s) { s.step(Opcode::EXTRACT, "A:\\DISK.ARC"); });
    EXPECT_EQ(read("c/D/BIG.TXT"), std::string(9000, 'b'));
    EXPECT_EQ(log, "Created directory: C:\\D\r\nExtracted file: C:\\D\\BIG.TXT\r\n");
    ASSERT_EQ(backend->screens.size(), 1u);
    EXPECT_NE(dialog_rows()[0].find("Drive is not ready"), std::string::npos) << dialog_rows()[0];
}

TEST_F(InstallFiles, DamagedArchiveShowsItsDialog) {
    std::string archive = archive_member("BIG.TXT", std::string(5000, 'x') + "tail");
    write("a/BAD.ARC", archive.substr(0, archive.size() - 3));
    keys("<Enter><Esc>");  // Enter does not end dialog 223
    EXPECT_EXIT(run_block("C:\\D", [](Script& s) { s.step(Opcode::EXTRACT, "A:\\BAD.ARC"); }),
                ::testing::ExitedWithCode(1), "");
    EXPECT_FALSE(exists("c/D/BIG.TXT"));
    EXPECT_EQ(names_in("c/D"), std::vector<std::string>{});
}

}  // namespace

// The installer program itself, run headless: an archive on drive A:, a
// pattern copy, the log, and a full disk injected through the DOS fault
// seam.
class InstallFilesProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(drive_a.path() + "/SUB");
        write_file(drive_a.file("SUB/HISTORY.TXT"), "history\r\n");
        write_file(drive_a.file("SUB/LICENSE.TXT"), "licence\r\n");
        write_file(drive_a.file("DISK.ARC"),
                   archive_member("DOCS\\QORM32.TXT", std::string(20000, 'm')));
    }
    ScriptRunResult run(const std::string& keys, const std::string& fault = "") {
        ScriptRunOptions options;
        options.keys = keys;
        options.env = {{"INSTALL_DRIVE_A", drive_a.path()}, {"INSTALL_DRIVE_C", drive_c.path()}};
        if (!fault.empty()) options.env.push_back({"INSTALL_FAULT", fault});
        return run_script_text(R"(
        OPENLOG "C:\\INSTALL.LOG"
        INSTALLFILES
        DESTDIR "C:\\QORM"
        NAMEPOS 30, 12, 0, 7
        COPY "A:\\SUB\\*.TXT"
        EXTRACT "A:\\DISK.ARC"
        ENDINSTALL
        TEXT 1, 1, 7, 0, "done"
        END
)",
                               options);
    }
    TempDir drive_a, drive_c;
};

TEST_F(InstallFilesProgram, InstallsAndLogs) {
    ScriptRunResult result = run("");
    ASSERT_EQ(result.exit_status, 0) << result.errors << result.stderr_text;
    EXPECT_EQ(result.last_screen().text(1).substr(0, 4), "done");
    EXPECT_EQ(read_file(drive_c.file("QORM/HISTORY.TXT")), "history\r\n");
    EXPECT_EQ(read_file(drive_c.file("QORM/LICENSE.TXT")), "licence\r\n");
    EXPECT_EQ(read_file(drive_c.file("QORM/QORM32.TXT")), std::string(20000, 'm'));
    std::string log = read_file(drive_c.file("INSTALL.LOG"));
    EXPECT_TRUE(log.starts_with("Created directory: C:\\QORM\r\n")) << log;
    EXPECT_NE(log.find("Copied file: C:\\QORM\\HISTORY.TXT\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Copied file: C:\\QORM\\LICENSE.TXT\r\n"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("Extracted file: C:\\QORM\\QORM32.TXT\r\n")) << log;
}

// Every write fails as on a full disk: the first copy brings up "This disk
// is full!", Esc ends the installation, and the file that was there before
// is left as it was.
TEST_F(InstallFilesProgram, FullDiskIsShownAndChangesNothing) {
    std::filesystem::create_directories(drive_c.path() + "/QORM");
    write_file(drive_c.file("QORM/HISTORY.TXT"), "old history");
    ScriptRunResult result = run("yy<Esc>", "write:1+:101");
    ASSERT_EQ(result.exit_status, 1) << result.errors << result.stderr_text;
    bool shown = false;
    for (const Screen& s : result.screens)
        shown = shown || s.text(17).find("This disk is full!") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_NE(result.last_screen().text(1).substr(0, 4), "done");
    EXPECT_EQ(read_file(drive_c.file("QORM/HISTORY.TXT")), "old history");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(drive_c.path() + "/QORM"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"HISTORY.TXT"});
}

// Entries of a pattern that the drive cannot reach — a link that leads out
// of the drive, one that leads nowhere, a host name with a control
// character — do not match: COPY and DELETE pass over them and the
// installation goes on, and what the link points at is never touched.
TEST_F(InstallFilesProgram, PatternsPassOverEntriesTheDriveRefuses) {
    TempDir outside;
    write_file(outside.file("SECRET.TXT"), "secret");
    std::filesystem::create_symlink(outside.file("SECRET.TXT"), drive_a.path() + "/SUB/OUT.TXT");
    std::filesystem::create_symlink("NOWHERE.TXT", drive_a.path() + "/SUB/GONE.TXT");
    write_file(drive_a.path() + "/SUB/BAD\x01.TXT", "control");
    std::filesystem::create_directories(drive_c.path() + "/TMP");
    write_file(drive_c.file("TMP/OLD.TXT"), "old");
    std::filesystem::create_symlink(outside.file("SECRET.TXT"), drive_c.path() + "/TMP/OUT.TXT");
    write_file(drive_c.path() + "/TMP/BAD\x02.TXT", "control");

    ScriptRunOptions options;
    options.keys = "<Esc>";  // a "Cannot locate file" dialog would take it and quit
    options.env = {{"INSTALL_DRIVE_A", drive_a.path()}, {"INSTALL_DRIVE_C", drive_c.path()}};
    ScriptRunResult result = run_script_text(R"(
        INSTALLFILES
        DESTDIR "C:\\QORM"
        COPY "A:\\SUB\\*.*"
        ENDINSTALL
        DELETE "C:\\TMP\\*.*"
        TEXT 1, 1, 7, 0, "done"
        END
)",
                                             options);
    ASSERT_EQ(result.exit_status, 0) << result.errors << result.stderr_text;
    EXPECT_EQ(result.last_screen().text(1).substr(0, 4), "done");
    std::vector<std::string> copied;
    for (const auto& e : std::filesystem::directory_iterator(drive_c.path() + "/QORM"))
        copied.push_back(e.path().filename().string());
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<std::string>{"HISTORY.TXT", "LICENSE.TXT"}));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(drive_c.path() + "/TMP"))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"BAD\x02.TXT", "OUT.TXT"}));
    EXPECT_EQ(read_file(outside.file("SECRET.TXT")), "secret");
}
