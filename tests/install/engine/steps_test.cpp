// The small steps run by the engine itself: keys, input, time and tone,
// variables and tests, free space and DOS version, files and directories,
// windows.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "host/dos_drives.h"
#include "host/dos_faults.h"
#include "host/dos_machine.h"
#include "host/keyboard.h"
#include "install/engine/engine_state.h"
#include "install/screen/line_input.h"
#include "install/screen/screen_layer.h"
#include "tests/install/engine/engine_fixture.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using StepsTest = EngineTest;

TEST_F(StepsTest, WaitKeyUpperCasesLettersAndTakesAnExtendedKeyOnAZeroSlot) {
    // 89 and 78 are the codes of Y and N. The x fits no slot and is passed over; the y is matched
    // in upper case, so last_key holds 89 and not 121.
    ASSERT_TRUE(run("WAITKEY 89, 78, 0, 0\n", "xy"));
    EXPECT_EQ(last_key, 'Y');
    // F1 is accepted by its 0 byte, so Esc's branch is not taken.
    ASSERT_TRUE(
        run("WAITKEY 13, 27, 0, 0\nJUMPIFKEY 27, esc\nTEXT 1, 1, 7, 0, \"stay\"\nEND\n"
            "esc: TEXT 1, 1, 7, 0, \"esc!\"\n",
            "<F1>"));
    EXPECT_EQ(last_key, 0);
    EXPECT_EQ(text_at(1, 1, 4), "stay");
}

TEST_F(StepsTest, InputStoresTheTrimmedTextOnEnterOnly) {
    ASSERT_TRUE(run("INPUT 10, 5, 8, 15, 5, \"AB\"\n", "<Enter>"));
    EXPECT_EQ(engine_state().variables.input_result, "AB");
    // Enter accepts the default x that $USERVAR1 supplies. The second INPUT ends with Esc, so its
    // text "new" is dropped and the stored x stays.
    ASSERT_TRUE(
        run("SETVAR1 \"x\"\nINPUT 10, 5, 8, 15, 5, \"$USERVAR1\"\nINPUT 10, 5, 8, 15, 5, \"new\"\n",
            "<Enter><Esc>"));
    EXPECT_EQ(engine_state().variables.input_result, "x");
    EXPECT_EQ(last_key, 27);
    // Three blanks trim down to nothing, so Enter gives an empty result rather than a blank one.
    ASSERT_TRUE(run("INPUT 10, 5, 8, 15, 5, \"   \"\n", "<Enter>"));
    EXPECT_EQ(engine_state().variables.input_result, "");
}

TEST_F(StepsTest, DelayTakesItsProductInSixteenBits) {
    // The product seconds * 1000 is kept modulo 65536: 66 gives 66000 - 65536 = 464, and 255 gives
    // 255000 - 3 * 65536 = 58392. 65 is the last value that fits.
    const std::pair<int, unsigned> cases[] = {
        {0, 0}, {1, 1000}, {65, 65000}, {66, 464}, {255, 58392}};
    for (const auto& [seconds, milliseconds] : cases) {
        // The counter is read before and after each run, so the check does not depend on delays
        // that were counted earlier.
        const unsigned long long before = host::delayed_milliseconds();
        ASSERT_TRUE(run("DELAY " + std::to_string(seconds) + "\n"));
        EXPECT_EQ(host::delayed_milliseconds() - before, milliseconds) << seconds;
    }
}

TEST_F(StepsTest, BeepRingsTheBellForItsLength) {
    const unsigned long bells = host::bell_count();
    const unsigned long long before = host::delayed_milliseconds();
    // The two beeps are checked as a sum, two bells and 600 ms; how that time is shared between 44
    // and 0 is left open.
    ASSERT_TRUE(run("BEEP 44\nBEEP 0\n"));
    EXPECT_EQ(host::bell_count() - bells, 2u);
    EXPECT_EQ(host::delayed_milliseconds() - before, 600u);
}

TEST_F(StepsTest, SetSpaceReadsDigitsLeastSignificantFirst) {
    // The digit at index n counts 10^n, so a 4 at index 4 is 40000 and a 2 at index 5 is 200000.
    // Entries above 9 are not refused: 255 in each place gives 255 * 11111111 = 2833333305, which
    // does not fit a signed 32-bit number and is stored as a negative one.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0, 0, 0, 0, 4, 0, 0, 0", 40000},
        {"9, 9, 9, 9, 9, 9, 9, 9", 99999999},
        {"0, 0, 0, 0, 0, 2, 0, 0", 200000},
        {"255, 255, 255, 255, 255, 255, 255, 255",
         static_cast<std::int32_t>(2833333305u)},  // wraps
    };
    for (const auto& [digits, expected] : cases) {
        ASSERT_TRUE(run(std::string("SETSPACE ") + digits + "\n"));
        EXPECT_EQ(engine_state().required_space, expected) << digits;
    }
}

// A: has 1000 bytes free, C: plenty: the drive checked is the last letter of
// the alphabet that the path names with a colon, C when it names none.
TEST_F(StepsTest, CheckSpaceChecksTheDriveThePathNames) {
    // The demand below is 40000 bytes, between the 1000 free on A: and the 1000000 free on C:, so
    // a step that picked A: by mistake would not reach the "passed" text.
    TempDir drive_a;
    DosConfig config;
    config.drives[0].host_root = drive_a.path();
    config.drives[0].free_bytes = 1000;
    config.drives[2].host_root = drive_c->path();
    config.drives[2].free_bytes = 1000000;
    config.host_cwd = drive_c->path();
    dos_machine_reset(config);
    // A backslash is escaped for C++ and again for the script, so four here are one in the path.
    // Two of the paths name both drives, once with A: last and once with C: last, and C: is
    // checked in both because the place in the path does not matter.
    for (const char* path : {"C:\\\\QORM", "c:\\\\x\\\\a:", "A:\\\\X C:\\\\Y", "\\\\QORM", ""}) {
        ASSERT_TRUE(run(std::string("SETSPACE 0, 0, 0, 0, 4, 0, 0, 0\nCHECKSPACE \"") + path +
                        "\"\nTEXT 1, 1, 7, 0, \"passed\"\n"));
        EXPECT_EQ(text_at(1, 1, 6), "passed") << path;
    }
    // Without a demand the step reads nothing and checks nothing.
    ASSERT_TRUE(run("CHECKSPACE \"A:\\\\\"\nTEXT 1, 1, 7, 0, \"passed\"\n"));
    EXPECT_EQ(text_at(1, 1, 6), "passed");
}

// The emulated DOS is 6.22: only a newer demand stops (tested as a whole run).
TEST_F(StepsTest, DosVersionPassesWhenTheRunningDosIsNewEnough) {
    // 6.22 shows that an equal version passes. 3.99 has the larger minor number, 99 against 22,
    // but passes because its major number is lower, so the two parts cannot be compared
    // separately.
    ASSERT_TRUE(
        run("DOSVERSION 6, 22\nDOSVERSION 3, 99\nDOSVERSION 0, 0\nTEXT 1, 1, 7, 0, \"passed\"\n"));
    EXPECT_EQ(text_at(1, 1, 6), "passed");
}

TEST_F(StepsTest, TestContainsIgnoresCaseAndTreatsEmptiesAsSpecified) {
    struct Case {
        const char* a;
        const char* b;
        bool found;
    };
    // An empty second text is found in a text that has characters but not in an empty one, and a
    // longer text is not found in its own beginning. ELL is found in hello only because case is
    // ignored.
    const Case cases[] = {
        {"C:\\\\QORM", "qorm", true}, {"C:\\\\QORM", "", true},   {"", "", false}, {"", "x", false},
        {"abc", "abcd", false},       {"$USERVAR2", "ELL", true},
    };
    for (const Case& c : cases) {
        // $USERVAR2 brings in the name $USERVAR1, which then stands for its value.
        ASSERT_TRUE(
            run(std::string("SETVAR1 \"hello\"\nSETVAR2 \"$USERVAR\\x31\"\nTESTCONTAINS \"") + c.a +
                "\", \"" + c.b + "\"\n"));
        EXPECT_EQ(engine_state().contains_flag, c.found) << c.a << " / " << c.b;
    }
}

// $USERVAR2 comes to hold the name $CURRENTDIR itself (an earlier name
// brought in by a later value stays), which TESTCONTAINS then reads as the
// stored $CURRENTDIR: the one cut when that name was last replaced, in SUB,
// not refreshed by the later $CURRENTPATH in the root.
TEST_F(StepsTest, TestContainsTakesDirectoryValuesAsLastStored) {
    fs::create_directory(drive_c->file("SUB"));
    // The name is put together in two steps so that it can be stored as text: $CURRENTDI is not
    // replaced in SETVAR1, and SETVAR2 puts its value in front of the R. Writing $CURRENTDIR
    // directly would store the directory instead of the name.
    ASSERT_TRUE(run(R"(
        CHDIR "C:\\SUB"
        TEXT 1, 1, 7, 0, "$CURRENTDIR"
        CHDIR "C:\\"
        TEXT 1, 2, 7, 0, "$CURRENTPATH"
        SETVAR1 "$CURRENTDI"
        SETVAR2 "$USERVAR1R"
        TESTCONTAINS "$USERVAR2", "sub"
    )"));
    // The trailing blank is part of the check here and in the next line: it shows that the text
    // ends there, so that C:\SUB would not pass for C:\.
    EXPECT_EQ(text_at(1, 1, 4), "SUB ");
    EXPECT_EQ(text_at(1, 2, 4), "C:\\ ");
    EXPECT_EQ(engine_state().variables.user_vars[1], "$CURRENTDIR");
    EXPECT_TRUE(engine_state().contains_flag);
}

TEST_F(StepsTest, TestExistsIsTrueForReadableFilesOnly) {
    write_file(drive_c->file("THERE.TXT"), "x");
    fs::create_directory(drive_c->file("DIR"));
    // The lower-case name must find the upper-case host file, and a directory counts as absent
    // although an entry of that name is there.
    const std::pair<const char*, bool> cases[] = {{"C:\\\\THERE.TXT", true},
                                                  {"c:\\\\there.txt", true},
                                                  {"C:\\\\MISSING.TXT", false},
                                                  {"C:\\\\DIR", false}};
    for (const auto& [name, exists] : cases) {
        ASSERT_TRUE(run(std::string("TESTEXISTS \"") + name + "\"\n"));
        EXPECT_EQ(engine_state().exists_flag, exists) << name;
    }
}

TEST_F(StepsTest, WriteFileWritesLinesAndAsksBeforeReplacing) {
    ASSERT_TRUE(run("WRITEFILE \"C:\\\\NEW FILE.TXT\", 2, \"one\", \"two\"\n"));
    EXPECT_EQ(read_file(drive_c->file("NEWFILE.TXT")), "one\r\ntwo\r\n");  // blanks leave the name

    write_file(drive_c->file("OLD.TXT"), "old");
    // Enter must not count as consent to replace: after Enter and n the old text is still in
    // place.
    ASSERT_TRUE(run("WRITEFILE \"C:\\\\OLD.TXT\", 1, \"new\"\n", "<Enter>n"));
    EXPECT_EQ(read_file(drive_c->file("OLD.TXT")), "old");
    ASSERT_TRUE(run("WRITEFILE \"C:\\\\OLD.TXT\", 1, \"new\"\n", "Y"));
    EXPECT_EQ(read_file(drive_c->file("OLD.TXT")), "new\r\n");
}

// A create that fails asks again through the dialog; Enter retries where
// the message offers it.
TEST_F(StepsTest, WriteFileRetriesACreateThatFailed) {
    // The fault strikes the first create but not the retry, so a single Enter is enough for the
    // line to be written.
    dos_set_faults({{DosFaultOp::create, 1, 150, false}});
    ASSERT_TRUE(run("WRITEFILE \"C:\\\\W.TXT\", 1, \"line\"\n", "<Enter>"));
    EXPECT_EQ(read_file(drive_c->file("W.TXT")), "line\r\n");
}

TEST_F(StepsTest, ChdirChangesDriveAndDirectoryAndIgnoresErrors) {
    fs::create_directory(drive_c->file("SUB"));
    // The blank inside the name is dropped and the case folded, so "c:\s ub" leads to C:\SUB.
    ASSERT_TRUE(run("CHDIR \"c:\\\\s ub\"\nTEXT 1, 1, 7, 0, \"$CURRENTPATH\"\n"));
    EXPECT_EQ(text_at(1, 1, 7), "C:\\SUB ");
    // Neither the unknown drive nor the missing directory ends the script or moves it. The
    // expected C:\SUB was set by the run before, so this check relies on the current directory
    // lasting from one run to the next within a test.
    ASSERT_TRUE(run(
        "CHDIR \"Q:\\\\NOWHERE\"\nCHDIR \"C:\\\\MISSING\"\nTEXT 1, 1, 7, 0, \"$CURRENTPATH\"\n"));
    EXPECT_EQ(text_at(1, 1, 7), "C:\\SUB ");
    ASSERT_TRUE(run("CHDIR \"C:\\\\\"\nTEXT 1, 1, 7, 0, \"$CURRENTPATH\"\n"));
    EXPECT_EQ(text_at(1, 1, 4), "C:\\ ");
}

TEST_F(StepsTest, DeleteOfAPatternSkipsProtectedEntries) {
    const std::string tmp = drive_c->file("TMP");
    fs::create_directory(tmp);
    for (const char* name : {"a.txt", "b.dat", "ro.txt", ".hidden"})
        write_file(tmp + "/" + name, "x");
    fs::create_directory(tmp + "/sub");
    // Neither a plain file nor a directory: the emulated DOS calls it a system entry.
    ASSERT_EQ(::mkfifo((tmp + "/pipe.sys").c_str(), 0644), 0);
    // On a POSIX host, removing a file needs write permission on its directory, not on the file.
    // The host would therefore let ro.txt go, and its survival shows that the read-only state is
    // respected on the DOS side.
    fs::permissions(tmp + "/ro.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(run("DELETE \"C:\\\\TMP\\\\*.*\"\n"));
    EXPECT_FALSE(fs::exists(tmp + "/a.txt"));
    EXPECT_FALSE(fs::exists(tmp + "/b.dat"));
    EXPECT_TRUE(fs::exists(tmp + "/ro.txt"));
    EXPECT_TRUE(fs::exists(tmp + "/.hidden"));
    EXPECT_TRUE(fs::is_directory(tmp + "/sub"));
    EXPECT_TRUE(fs::is_fifo(tmp + "/pipe.sys"));
}

TEST_F(StepsTest, DeleteWithoutAnAsteriskNamesOneFile) {
    write_file(drive_c->file("A1.TXT"), "x");
    write_file(drive_c->file("B.TXT"), "x");
    // As a pattern A?.TXT would match A1.TXT; without an asterisk it is taken as one literal name
    // that no file here has. The missing NONE.TXT does not stop the script either.
    ASSERT_TRUE(
        run("DELETE \"C:\\\\A?.TXT\"\nDELETE \"C:\\\\B.TXT\"\nDELETE \"C:\\\\NONE.TXT\"\n"));
    EXPECT_TRUE(fs::exists(drive_c->file("A1.TXT")));
    EXPECT_FALSE(fs::exists(drive_c->file("B.TXT")));
}

// Six windows fill the stack; the seventh draws nothing, so one CLOSEWINDOW
// takes the sixth away.
TEST_F(StepsTest, SeventhWindowIsIgnored) {
    std::string source;
    for (int i = 1; i <= 7; ++i) {
        // Window i starts at column 8i and row 2i, and its title stands on the frame row above. W6
        // is therefore looked for at 48, 11 and W7 at 56, 13.
        source += "WINDOW " + std::to_string(i * 8) + ", " + std::to_string(i * 2) +
                  ", 6, 1, 7, 1, 1, 0, 32, 32, 32, 32, 32, 221, 222, \"W" + std::to_string(i) +
                  "\", \"\"\n";
    }
    ASSERT_TRUE(run(source));
    EXPECT_EQ(screen_layer.window_count, 6);
    EXPECT_EQ(text_at(48, 11, 2), "W6");
    EXPECT_EQ(text_at(56, 13, 2), "  ");
    // Had the seventh window been pushed, CLOSEWINDOW would take that one and leave W6 on the
    // screen. A count of 5 with W6 gone shows that the sixth was on top.
    ASSERT_TRUE(run(source + "CLOSEWINDOW\n"));
    EXPECT_EQ(screen_layer.window_count, 5);
    EXPECT_EQ(text_at(48, 11, 2), "  ");
    EXPECT_EQ(text_at(40, 9, 2), "W5");
}

TEST_F(StepsTest, WindowTakesItsFrameCharactersAndFlags) {
    // The inside is 4 by 2 at 10, 5, so the frame runs from 9, 4 to 14, 7 and is 4 + 2 = 6
    // characters wide. The codes come as top left, top right, bottom left, bottom right,
    // horizontal and the two verticals: 201 is \xC9, 187 is \xBB, and so on.
    ASSERT_TRUE(
        run("WINDOW 10, 5, 4, 2, 7, 4, 1, 0, 201, 187, 200, 188, 205, 186, 186, \"\", \"\"\n"));
    EXPECT_EQ(text_at(9, 4, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(text_at(9, 5, 1), "\xBA");
    EXPECT_EQ(text_at(9, 7, 6), "\xC8\xCD\xCD\xCD\xCD\xBC");
    EXPECT_FALSE(screen_layer.window_stack[0].has_shadow);
    // The horizontal is held as a ready run of 80 characters, although this window needs just 4 of
    // them.
    EXPECT_EQ(screen_layer.frame_chars.horizontal_line, std::string(80, '\xCD'));
}

TEST_F(StepsTest, RepaintOnlyAfterBackground) {
    ASSERT_TRUE(run("TEXT 1, 2, 7, 0, \"kept\"\nREPAINT\n"));
    EXPECT_EQ(text_at(1, 2, 4), "kept");
    // Once a background is set, REPAINT draws it over what was written since, so the word gives
    // way to the pattern; without one, the text above stayed.
    ASSERT_TRUE(run("BACKGROUND \"\\xB1\\{80}\", 3, 1\nTEXT 1, 2, 7, 0, \"gone\"\nREPAINT\n"));
    EXPECT_EQ(text_at(1, 2, 4), "\xB1\xB1\xB1\xB1");
    EXPECT_TRUE(engine_state().background_set);
}

TEST_F(StepsTest, ViewerColoursAreStored) {
    // The four numbers differ from each other, so a swap of foreground and background, or of
    // viewer and status line, would show.
    ASSERT_TRUE(run("VIEWCOLOURS 15, 1\nSTATUSCOLOURS 0, 7\n"));
    const EngineState& state = engine_state();
    EXPECT_EQ(state.viewer_text_fg, 15);
    EXPECT_EQ(state.viewer_text_bg, 1);
    EXPECT_EQ(state.viewer_status_fg, 0);
    EXPECT_EQ(state.viewer_status_bg, 7);
}

TEST_F(StepsTest, SetVarStoresTheSubstitutedTextAndFindBootDriveReadsComspec) {
    ASSERT_TRUE(
        run("INPUT 1, 1, 5, 7, 0, \"ab\"\nSETVAR6 \"[$INPUTRESULT]\"\nFINDBOOTDRIVE\n", "<Enter>"));
    // SETVAR6 fills index 5, as the script counts its variables from 1 and the array from 0.
    EXPECT_EQ(engine_state().variables.user_vars[5], "[ab]");
    EXPECT_EQ(engine_state().variables.boot_drive.size(), 3u);
}

}  // namespace
