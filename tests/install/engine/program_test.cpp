// Whole runs of installer programs made from scripts: the stop on a faulty
// script, quitting after a dialog, the restart steps, a normal end.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "install/engine/script_image.h"
#include "tests/install/engine/script_runner.h"

namespace {

// Counts the lines of a text.
int line_count(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

TEST(ProgramTest, IndexFaultsStopWith201AndLeaveTheScreen) {
    struct Case {
        const char* faulty_step;
        const char* report;
    };
    const Case cases[] = {
        {"RAW 58, 3, 230, 0",
         "argument 980 read beyond the argument pool (0..979)\n"},  // DELAY at pool 980
        {"RAW 77, 3, 229, 0",
         "argument 980 read beyond the argument pool (0..979)\n"},  // CALL's low byte
        {"RAW 110, 0, 0, 250",
         "string 250 read beyond the string table (0..249)\n"},  // SETVAR1, string 250
        // A block without its end reads on past the last step.
        {"RAW 93, 0, 0, 0", "step read at offset 980 beyond the step table (0..979)\n"},
        {"RAW 66, 0, 0, 0", "step read at offset 980 beyond the step table (0..979)\n"},
    };
    for (const Case& c : cases) {
        const ScriptRunResult run =
            run_script_text(std::string("TEXT 1, 1, 7, 0, \"before\"\n") + c.faulty_step +
                            "\nTEXT 1, 2, 7, 0, \"after\"\n");
        ASSERT_EQ(run.errors, "");
        EXPECT_EQ(run.exit_status, 201) << c.faulty_step;
        EXPECT_NE(run.stderr_text.find(c.report), std::string::npos) << run.stderr_text;
        EXPECT_EQ(line_count(run.stderr_text), 1) << run.stderr_text;
        EXPECT_EQ(run.last_screen().text(1).substr(0, 6), "before");
        EXPECT_EQ(run.last_screen().text(2).substr(0, 5), "     ");
    }
}

TEST(ProgramTest, QuitAfterADialogClearsTheScreenAndEndsWithOne) {
    ScriptRunOptions options;
    options.keys = "<Esc>";
    options.env = {{"INSTALL_DOS_VERSION", "3.30"}};
    const ScriptRunResult run = run_script_text(
        "TEXT 1, 1, 7, 0, \"shown\"\nDOSVERSION 5, 0\nTEXT 1, 2, 7, 0, \"after\"\n", options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 1) << run.stderr_text;
    ASSERT_GE(run.screens.size(), 2u);
    const Screen& dialog = run.screens[run.screens.size() - 2];
    EXPECT_NE(dialog.text(17).find("Incompatible DOS version"), std::string::npos);
    EXPECT_EQ(run.last_screen().text(1), std::string(80, ' '));
    EXPECT_EQ(run.last_screen().attribute(1, 1), 0x07);
}

// The destination has 150,000 bytes free where 200,000 are demanded: on C:
// named by the path, and on A: named by the path while C: has plenty.
TEST(ProgramTest, NotEnoughSpaceShowsTheDemandAndQuits) {
    struct Case {
        const char* path;
        std::vector<std::pair<std::string, std::string>> env;
    };
    const Case cases[] = {
        {"C:\\\\QORM", {{"INSTALL_FREE_C", "150000"}}},
        {"A:\\\\QORM", {{"INSTALL_FREE_A", "150000"}, {"INSTALL_FREE_C", "900000000"}}},
    };
    for (const Case& c : cases) {
        ScriptRunOptions options;
        options.keys = "<Enter><Esc>";  // only Esc leaves this dialog
        options.env = c.env;
        const ScriptRunResult run =
            run_script_text(std::string("SETSPACE 0, 0, 0, 0, 0, 2, 0, 0\nCHECKSPACE \"") + c.path +
                                "\"\nTEXT 1, 2, 7, 0, \"after\"\n",
                            options);
        ASSERT_EQ(run.errors, "");
        EXPECT_EQ(run.exit_status, 1) << c.path << run.stderr_text;
        ASSERT_GE(run.screens.size(), 3u) << c.path;
        const Screen& dialog = run.screens[0];
        EXPECT_NE(dialog.text(17).find("Not enough free space on disk"), std::string::npos)
            << c.path;
        EXPECT_EQ(dialog.text(17).substr(67, 6), "200000");
        EXPECT_EQ(run.last_screen().text(2), std::string(80, ' '));
    }
}

TEST(ProgramTest, CheckSpaceOnAnUnknownDriveReportsAccessDenied) {
    ScriptRunOptions options;
    options.keys = "<Esc>";
    const ScriptRunResult run = run_script_text(
        "SETSPACE 1, 0, 0, 0, 0, 0, 0, 0\nCHECKSPACE \"Q:\\\\\"\nTEXT 1, 2, 7, 0, \"after\"\n",
        options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 1);
    ASSERT_FALSE(run.screens.empty());
    EXPECT_NE(run.screens[0].text(17).find("Access denied"), std::string::npos);
}

TEST(ProgramTest, RestartStepsEndTheRunWithoutRestartingAnything) {
    const std::pair<const char*, const char*> cases[] = {
        {"WARMBOOT", "warm restart requested (reset flag 1234h)"},
        {"COLDBOOT", "cold restart requested (reset flag 1200h)"}};
    for (const auto& [step, named] : cases) {
        const ScriptRunResult run = run_script_text(std::string("TEXT 1, 1, 7, 0, \"before\"\n") +
                                                    step + "\nTEXT 1, 2, 7, 0, \"after\"\n");
        ASSERT_EQ(run.errors, "");
        EXPECT_EQ(run.exit_status, 0) << step;
        EXPECT_NE(run.stderr_text.find(named), std::string::npos) << run.stderr_text;
        EXPECT_EQ(line_count(run.stderr_text), 1);
        EXPECT_EQ(run.last_screen().text(1).substr(0, 6), "before");
        EXPECT_EQ(run.last_screen().text(2).substr(0, 5), "     ");
    }
}

TEST(ProgramTest, NormalEndLeavesTheScreenAsTheScriptLeftIt) {
    const ScriptRunResult run = run_script_text("TEXT 3, 4, 14, 1, \"kept\"\nEND\n");
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(run.last_screen().text(4).substr(2, 4), "kept");
    EXPECT_EQ(run.last_screen().attribute(3, 4), 0x1E);
}

TEST(ProgramTest, WriteFileThatCannotBeCreatedQuitsOnEsc) {
    TempDir drive_c;
    ScriptRunOptions options;
    options.keys = "<Enter><Esc>";  // "Path not found" offers only Esc
    options.env = {{"INSTALL_DRIVE_C", drive_c.path()}};
    const ScriptRunResult run = run_script_text(
        "WRITEFILE \"C:\\\\NODIR\\\\X.TXT\", 1, \"x\"\nTEXT 1, 2, 7, 0, \"after\"\n", options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 1) << run.stderr_text;
    ASSERT_FALSE(run.screens.empty());
    EXPECT_NE(run.screens[0].text(17).find("Path not found"), std::string::npos);
    EXPECT_EQ(run.last_screen().text(2), std::string(80, ' '));
}

// The boot drive comes from the COMSPEC of the run's environment; a
// lower-case drive letter or no COMSPEC at all leaves C.
TEST(ProgramTest, FindBootDriveReadsComspec) {
    const std::pair<const char*, const char*> cases[] = {{"D:\\DOS\\COMMAND.COM", "D:\\QORM"},
                                                         {"c:\\command.com", "C:\\QORM"},
                                                         {nullptr, "C:\\QORM"}};
    for (const auto& [comspec, shown] : cases) {
        ScriptRunOptions options;
        if (comspec != nullptr) options.env = {{"COMSPEC", comspec}};
        const ScriptRunResult run =
            run_script_text("FINDBOOTDRIVE\nTEXT 1, 1, 7, 0, \"$BOOTDRIVEQORM\"\nEND\n", options);
        ASSERT_EQ(run.errors, "");
        EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
        EXPECT_EQ(run.last_screen().text(1).substr(0, 8), std::string(shown) + " ")
            << (comspec ? comspec : "(unset)");
    }
}

// A user who types a variable's own name into an input field makes a value
// that holds that name; texts that use it still come to an end.
TEST(ProgramTest, AnInputHoldingItsOwnNameEnds) {
    ScriptRunOptions options;
    options.keys = "$INPUTRESULT<Enter>x$INPUTRESULT<Enter>";
    const ScriptRunResult run = run_script_text(R"(
        INPUT 1, 5, 20, 7, 0, ""
        TEXT 1, 1, 7, 0, "[$INPUTRESULT]"
        INPUT 1, 5, 20, 7, 0, ""
        TEXT 1, 2, 7, 0, "$INPUTRESULT"
        END
)",
                                                options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 0) << run.stderr_text;
    EXPECT_EQ(run.last_screen().text(1).substr(0, 15), "[$INPUTRESULT] ");
    // Each round puts another x in front until the name no longer fits in 80.
    EXPECT_EQ(run.last_screen().text(2), std::string(69, 'x') + "$INPUTRESUL");
}

TEST(ProgramTest, TraceNamesEachStep) {
    ScriptRunOptions options;
    options.env = {{"INSTALL_TRACE", "1"}};
    const ScriptRunResult run = run_script_text("DELAY 0\nEND\n", options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(
        run.stderr_text,
        "install: step 0: DELAY (pool 0, string 0)\ninstall: step 4: END (pool 1, string 0)\n");
}

}  // namespace

namespace {

// Scripts of random steps with random arguments, run against drives in
// temporary directories: whatever they do, the program ends in one of its
// own ways (normal end or quit 0, a no-more-keys stop 3, a script fault
// 201) and never crashes or hangs. The seed is fixed, so a failure repeats.
TEST(ProgramTest, RandomScriptsEndInOneOfTheProgramsOwnWays) {
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    for (int round = 0; round < 40; ++round) {
        ScriptImage image = blank_script_image();
        const int steps = 1 + static_cast<int>(next(60));
        for (int i = 0; i < steps; ++i) {
            std::uint8_t* step = &image[step_table_offset + i * 4];
            std::uint32_t opcode = 0;
            do opcode = 50 + next(160);  // restarts are left out: they end a run at once
            while (opcode == 83 || opcode == 84);
            step[0] = static_cast<std::uint8_t>(opcode);
            step[1] = static_cast<std::uint8_t>(next(4));
            step[2] = static_cast<std::uint8_t>(next(250));
            step[3] = static_cast<std::uint8_t>(next(round % 4 == 0 ? 256 : 250));
        }
        for (int i = 0; i < argument_pool_size; ++i) {
            image[argument_pool_offset + i] = static_cast<std::uint8_t>(next(round % 2 ? 256 : 30));
        }
        for (int i = 0; i < string_count; ++i) {
            std::string text;
            for (std::uint32_t n = next(12); n > 0; --n)
                text.push_back(static_cast<char>(32 + next(95)));
            store_string(image, i, text);
        }
        // The program's own directory (and its logs) stay out of reach of
        // random DELETE and WRITEFILE steps: A: is a directory of its own.
        TempDir drive_a;
        ScriptRunOptions options;
        options.env = {{"INSTALL_DRIVE_A", drive_a.path()}};
        options.working_directory = drive_a.path();
        for (int k = 0; k < 30; ++k) options.keys += k % 3 ? "<Esc>" : "<Enter>";
        options.timeout_seconds = 60;
        const ScriptRunResult run = run_script_image(image, options);
        ASSERT_EQ(run.errors, "");
        EXPECT_TRUE(run.exit_status == 0 || run.exit_status == 1 || run.exit_status == 3 ||
                    run.exit_status == 201)
            << "round " << round << ": status " << run.exit_status << "\n"
            << run.stderr_text;
        EXPECT_EQ(run.stderr_text.find("Sanitizer"), std::string::npos) << run.stderr_text;
        EXPECT_EQ(run.stderr_text.find("runtime error"), std::string::npos) << run.stderr_text;
    }
}

}  // namespace
