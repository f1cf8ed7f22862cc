// MODIFYFILE: how a line is rewritten, and whole blocks run by the engine on
// a temporary drive C: the backup, the log, the temporary file, and a target
// that is never left half-written.
#include "install/engine/modify_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "install/engine/engine_state.h"
#include "tests/install/engine/engine_fixture.h"
#include "tests/install/engine/script_runner.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// The key is what the matches and the PATH test are compared with: the line in upper case, its
// blanks removed, one blank added at the end. The line that gets written keeps its own spelling.
TEST(ModifyLine, KeyDropsBlanksKeepsTabsAndEndsInABlank) {
    // Both blanks around the equals sign go, so a match stored as FILES= finds this line however
    // the user spaced it.
    EXPECT_EQ(modify_line_key("files = 30"), "FILES=30 ");
    // The tab stays in front, so this key begins with a tab and not with SETPATH. The tabbed PATH
    // line in the next test is left alone for the same reason.
    EXPECT_EQ(modify_line_key("\tset Path=x"), "\tSETPATH=X ");
    EXPECT_EQ(modify_line_key(""), " ");
}

// Each case passes one line through modify_line and checks both results: the text returned and the
// log lines, which name the line as it stood just before each prefix.
TEST(ModifyLine, DisablingAndPathAdditions) {
    struct Case {
        std::vector<std::string> matches;  // as stored: upper case
        std::string path_add;
        std::string line;
        std::string result;
        std::vector<std::string> log;
    };
    // A match counts anywhere in the key: "=3" is found inside "FILES=30 ". The directory goes to
    // lines whose key begins with PATH or SETPATH, which takes in PATHX=1 but not SETUP=1. A
    // semicolon is put before it only if the line does not end in one, and one always follows it.
    // The result holds at most 255 characters: in the last case 5 + 245 = 250 are taken, so just
    // the 5 characters ";C:\Q" still fit.
    const Case cases[] = {
        {{"FILES="}, "", "files = 30", "REM files = 30", {"Disable line: files = 30"}},
        {{"FILES="}, "", "device=himem.sys", "device=himem.sys", {}},
        {{}, "C:\\QORM", "PATH C:\\DOS", "PATH C:\\DOS;C:\\QORM;", {}},
        {{}, "C:\\QORM", "SET PATH=C:\\DOS;", "SET PATH=C:\\DOS;C:\\QORM;", {}},
        {{}, "C:\\QORM", "set  path = c:\\dos", "set  path = c:\\dos;C:\\QORM;", {}},
        {{}, "C:\\QORM", "PATH C:\\QORM;", "PATH C:\\QORM;C:\\QORM;", {}},  // added again
        {{}, "C:\\QORM", "SETUP=1", "SETUP=1", {}},
        {{}, "C:\\QORM", "PATHX=1", "PATHX=1;C:\\QORM;", {}},
        {{}, "C:\\QORM", "\tPATH C:\\DOS", "\tPATH C:\\DOS", {}},  // a tab is no blank
        {{}, "", "PATH C:\\DOS", "PATH C:\\DOS", {}},
        // A disabled PATH line still gets the directory, after its prefix.
        {{"DOS"},
         "C:\\QORM",
         "PATH C:\\DOS",
         "REM PATH C:\\DOS;C:\\QORM;",
         {"Disable line: PATH C:\\DOS"}},
        // Two matches: prefixed twice, the second log line with the first prefix.
        {{"FILES", "=3"},
         "",
         "files=30",
         "REM REM files=30",
         {"Disable line: files=30", "Disable line: REM files=30"}},
        // The key is not worked out again after a prefix.
        {{"FILES", "REMFILES"}, "", "files=30", "REM files=30", {"Disable line: files=30"}},
        // An empty match disables every line, the empty one too.
        {{""}, "", "", "REM ", {"Disable line: "}},
        {{""}, "", "anything", "REM anything", {"Disable line: anything"}},
        {{},
         "C:\\QORM",
         "PATH " + std::string(245, 'D'),
         "PATH " + std::string(245, 'D') + ";C:\\Q",
         {}},
    };
    for (const Case& c : cases) {
        ModifyBlock block;
        // The prefix is stored without a blank; modify_line puts one after it, as the empty line
        // that becomes "REM " shows. It is set for the cases without a match too, where it must
        // have no effect.
        block.disable_prefix = "REM";
        block.disable_matches = c.matches;
        block.path_add = c.path_add;
        std::vector<std::string> log;
        EXPECT_EQ(modify_line(block, c.line, log), c.result) << c.line;
        EXPECT_EQ(log, c.log) << c.line;
    }
}

// Runs blocks inside the test process. Scripts name files the DOS way, while the checks read the
// same files through their host paths, which c() builds.
class ModifyFileTest : public EngineTest {
  protected:
    std::string c(const std::string& name) const { return drive_c->file(name); }
};

TEST_F(ModifyFileTest, ReplacesTheFilesStatementOfConfigSys) {
    // Lower case and the blanks around the equals sign are there on purpose: DISABLEMATCH "files="
    // has to find this line through its key.
    write_file(c("CONFIG.SYS"), "device=himem.sys\r\nfiles = 30\r\nbuffers=20\r\n");
    // The raw string hands both backslashes of each pair to the script, which reads them as one.
    // The blanks inside the TARGETFILE name are dropped, so the file edited is C:\CONFIG.SYS, and
    // the bare BACKUPNAME lands beside it.
    ASSERT_TRUE(run(R"(
        OPENLOG "C:\\INSTALL.LOG"
        MODIFYFILE
          TARGETFILE "C:\\ CONFIG .SYS"
          BACKUPNAME "CONFIG.OLD"
          DISABLEMATCH "files="
          DISABLEPREFIX "REM"
          APPENDLINE "FILES=60"
        ENDMODIFY
        SETVAR1 "went on"
        END
    )"));
    // The old statement is kept behind its prefix instead of being deleted, and the appended line
    // comes after the last line of the text.
    EXPECT_EQ(read_file(c("CONFIG.SYS")),
              "device=himem.sys\r\nREM files = 30\r\nbuffers=20\r\nFILES=60\r\n");
    EXPECT_EQ(read_file(c("CONFIG.OLD")), "device=himem.sys\r\nfiles = 30\r\nbuffers=20\r\n");
    EXPECT_FALSE(fs::exists(c("FMODTEMP.X2X")));
    // The order is part of the check: the backup first, then the modified file, and only after
    // that the lines disabled and added.
    EXPECT_EQ(read_file(c("INSTALL.LOG")),
              "Backup file: C:\\CONFIG.SYS TO: C:\\CONFIG.OLD\r\n"
              "Modified file: C:\\CONFIG.SYS\r\n"
              "Disable line: files = 30\r\n"
              "Added line: FILES=60\r\n");
    EXPECT_EQ(engine_state().variables.user_vars[0], "went on");  // ENDMODIFY not run as a step
}

// An existing backup is replaced only after Y to the overwrite question; N
// keeps it, so that a second install cannot overwrite the old CONFIG.OLD
// with the CONFIG.SYS that the first one edited. The edit goes on either way.
TEST_F(ModifyFileTest, AnExistingBackupIsReplacedOnlyAfterYes) {
    struct Case {
        const char* key;
        const char* backup;
    } cases[] = {
        {"n", "files=20\r\n"},
        {"y", "files=30\r\n"},
    };
    // Both files are written afresh for each answer, because the run before has changed them. Left
    // as it was, "REM files=30" would match FILES= again and come out as "REM REM files=30".
    for (const Case& answer : cases) {
        write_file(c("CONFIG.SYS"), "files=30\r\n");
        write_file(c("CONFIG.OLD"), "files=20\r\n");
        ASSERT_TRUE(run(R"(
            MODIFYFILE
              TARGETFILE "C:\\CONFIG.SYS"
              BACKUPNAME "CONFIG.OLD"
              DISABLEMATCH "FILES="
              DISABLEPREFIX "REM"
            ENDMODIFY
            END
        )",
                        answer.key));
        EXPECT_EQ(read_file(c("CONFIG.OLD")), answer.backup) << answer.key;
        EXPECT_EQ(read_file(c("CONFIG.SYS")), "REM files=30\r\n") << answer.key;
    }
}

// TARGETFILE and PATHADD hold one value, so the second of each wins; the first target does not
// exist and would bring up a dialog if it were used. Inserted lines are kept up to six and the
// seventh is dropped, while a1 is still accepted after that, so the appended lines are counted
// separately.
TEST_F(ModifyFileTest, ListsHoldSixAndLaterValuesReplaceEarlier) {
    fs::create_directory(c("SUB"));
    write_file(c("SUB/AUTOEXEC.BAT"), "PATH C:\\DOS\necho on\n");
    ASSERT_TRUE(run(R"(
        OPENLOG "C:\\LOG.TXT"
        MODIFYFILE
          TARGETFILE "C:\\NOWHERE.BAT"
          PATHADD "C:\\OLD"
          INSERTLINE "i1"
          INSERTLINE "i2"
          INSERTLINE "i3"
          INSERTLINE "i4"
          INSERTLINE "i5"
          INSERTLINE "i6"
          INSERTLINE "i7"
          APPENDLINE "a1"
          TARGETFILE "C:\\SUB\\AUTOEXEC.BAT"
          PATHADD "C:\\QORM"
        ENDMODIFY
        END
    )"));
    // The inserted lines come first, in script order, then the text, then the appended line. The
    // input had bare LF line ends; the output has CR LF throughout.
    EXPECT_EQ(read_file(c("SUB/AUTOEXEC.BAT")),
              "i1\r\ni2\r\ni3\r\ni4\r\ni5\r\ni6\r\nPATH C:\\DOS;C:\\QORM;\r\necho on\r\na1\r\n");
    // No BACKUPNAME: no backup, no backup line; the temporary file is gone.
    EXPECT_EQ(read_file(c("LOG.TXT")),
              "Modified file: C:\\SUB\\AUTOEXEC.BAT\r\n"
              "Added line: i1\r\nAdded line: i2\r\nAdded line: i3\r\n"
              "Added line: i4\r\nAdded line: i5\r\nAdded line: i6\r\n"
              "Added line: a1\r\n");
    // Listing the whole directory catches a leftover file of any name, not just FMODTEMP.X2X.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(c("SUB"))) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"AUTOEXEC.BAT"});
}

// The directory is added without looking whether it is there already. The first block leaves "SET
// PATH=C:\DOS;C:\QORM;", which ends in a semicolon, so the second adds only "C:\QORM;".
TEST_F(ModifyFileTest, TwoRunsAddTheDirectoryTwice) {
    write_file(c("AUTOEXEC.BAT"), "SET PATH=C:\\DOS\r\n");
    const std::string block = R"(
        MODIFYFILE
          TARGETFILE "C:\\AUTOEXEC.BAT"
          PATHADD "C:\\QORM"
        ENDMODIFY
    )";
    ASSERT_TRUE(run(block + block + "END\n"));
    EXPECT_EQ(read_file(c("AUTOEXEC.BAT")), "SET PATH=C:\\DOS;C:\\QORM;C:\\QORM;\r\n");
}

TEST_F(ModifyFileTest, CtrlZEndsTheTextAndLineEndsBecomeCrLf) {
    // The hex escape ends at 1a only because the next letter, t, is no hex digit; a word beginning
    // with a to f here would change the byte.
    write_file(c("A.TXT"), "one\ntwo\r\n\x1athree\r\n");
    write_file(c("B.TXT"), std::string(300, 'x') + "\nlast");
    // The second block has no APPENDLINE, and B.TXT must not receive "end": each block starts with
    // empty lists.
    ASSERT_TRUE(run(R"(
        MODIFYFILE
          TARGETFILE "A.TXT"
          APPENDLINE "end"
        ENDMODIFY
        MODIFYFILE
          TARGETFILE "B.TXT"
        ENDMODIFY
        END
    )"));
    EXPECT_EQ(read_file(c("A.TXT")), "one\r\ntwo\r\nend\r\n");
    // Of the 300 characters 255 are kept and the other 45 are dropped, not carried over to a new
    // line. The last line had no line end and gets one.
    EXPECT_EQ(read_file(c("B.TXT")), std::string(255, 'x') + "\r\nlast\r\n");
}

// The steps that end the installation run in a child installer.
TEST(ModifyFileRun, MissingTargetEndsTheInstallationLeavingNoTemporaryFile) {
    TempDir drive;
    ScriptRunOptions options;
    options.env = {{"INSTALL_DRIVE_C", drive.path()}};
    options.keys = "<Enter><Esc>";
    const ScriptRunResult run = run_script_text(R"(
        MODIFYFILE
          TARGETFILE "C:\\NOFILE.SYS"
          DISABLEMATCH "X"
        ENDMODIFY
        SETVAR1 "never"
        WRITEFILE "C:\\AFTER.TXT", 1, "the script went on"
        END
    )",
                                                options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 1);
    // This must stop the test when it fails: size() is unsigned, so subtracting 3 from a smaller
    // count would wrap round to a huge index.
    ASSERT_GE(run.screens.size(), 3u);
    // Two keys are pressed here, so the dialog is looked for one screen further back than in the
    // tests that press only Esc.
    const Screen& dialog = run.screens[run.screens.size() - 3];
    EXPECT_NE(dialog.text(17).find("Cannot locate file: NOFILE.SYS"), std::string::npos)
        << dialog.text(17);
    EXPECT_FALSE(fs::exists(drive.file("FMODTEMP.X2X")));
    // The variables of the child cannot be seen from here; a file on the drive is the proof that
    // no later step ran.
    EXPECT_FALSE(fs::exists(drive.file("AFTER.TXT")));
}

// The rewritten text cannot be put in place (the copy's temporary file
// cannot be made, the disk is full) and the user quits: CONFIG.SYS stays as
// it was and FMODTEMP.X2X goes with the installation.
TEST(ModifyFileRun, AFailedCopyBackThatTheUserQuitsLeavesNoTemporaryFile) {
    TempDir drive;
    const std::string original = "files=30\r\nbuffers=20\r\n";
    write_file(drive.file("CONFIG.SYS"), original);
    ScriptRunOptions options;
    // The first creation is FMODTEMP.X2X, the second the copy's.
    options.env = {{"INSTALL_DRIVE_C", drive.path()}, {"INSTALL_FAULT", "create:2:101"}};
    options.keys = "<Esc>";
    // The script has neither OPENLOG nor BACKUPNAME: the files they create would be counted too,
    // and the fault would no longer hit the copy.
    const ScriptRunResult run = run_script_text(R"(
        MODIFYFILE
          TARGETFILE "C:\\CONFIG.SYS"
          DISABLEMATCH "FILES"
          DISABLEPREFIX "REM"
        ENDMODIFY
        WRITEFILE "C:\\AFTER.TXT", 1, "the script went on"
        END
    )",
                                                options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 1);  // the quit in the disk-full dialog
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_NE(run.screens[run.screens.size() - 2].text(17).find("This disk is full!"),
              std::string::npos)
        << run.screens[run.screens.size() - 2].text(17);
    EXPECT_EQ(read_file(drive.file("CONFIG.SYS")), original);
    EXPECT_FALSE(fs::exists(drive.file("FMODTEMP.X2X")));
    EXPECT_FALSE(fs::exists(drive.file("AFTER.TXT")));
}

// The names differ only in case, and DOS takes them for the same file. Creating the temporary file
// would empty the very text to be read, so the step has to refuse first.
TEST(ModifyFileRun, ATargetNamedLikeTheTemporaryFileIsNotEmptied) {
    TempDir drive;
    write_file(drive.file("fmodtemp.x2x"), "keep me\r\n");
    ScriptRunOptions options;
    options.env = {{"INSTALL_DRIVE_C", drive.path()}};
    options.keys = "<Esc>";
    const ScriptRunResult run = run_script_text(R"(
        MODIFYFILE
          TARGETFILE "C:\\FMODTEMP.X2X"
          APPENDLINE "more"
        ENDMODIFY
        END
    )",
                                                options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 1);
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_NE(run.screens[run.screens.size() - 2].text(17).find("Access denied"),
              std::string::npos);
    EXPECT_EQ(read_file(drive.file("fmodtemp.x2x")), "keep me\r\n");
}

TEST(ModifyFileRun, AFailedWriteLeavesTheTargetAsItWas) {
    TempDir drive;
    const std::string original = "files=30\r\nbuffers=20\r\n";
    write_file(drive.file("CONFIG.SYS"), original);
    ScriptRunOptions options;
    // The first write succeeds and the second fails, so the disk fills up after the work has
    // begun. An OPENLOG in this script would shift the count, since log lines are writes as well.
    options.env = {{"INSTALL_DRIVE_C", drive.path()}, {"INSTALL_FAULT", "write:2:101"}};
    options.keys = "<Esc>";
    const ScriptRunResult run = run_script_text(R"(
        MODIFYFILE
          TARGETFILE "C:\\CONFIG.SYS"
          DISABLEMATCH "FILES"
          DISABLEPREFIX "REM"
        ENDMODIFY
        END
    )",
                                                options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 1);
    bool shown = false;
    // Every screen is searched, so the check does not depend on how many were drawn after the
    // dialog.
    for (const Screen& screen : run.screens) {
        shown = shown || screen.text(17).find("This disk is full!") != std::string::npos;
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(read_file(drive.file("CONFIG.SYS")), original);
    EXPECT_FALSE(fs::exists(drive.file("FMODTEMP.X2X")));
}

}  // namespace
