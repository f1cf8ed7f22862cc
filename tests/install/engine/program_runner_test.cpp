// RUN and RUNSHELL: the split of the command, programs started on the
// emulated drives with their exit codes, and the dialogs of a program that
// cannot be started.
#include "install/engine/program_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "install/engine/engine_state.h"
#include "tests/install/engine/engine_fixture.h"
#include "tests/install/engine/script_runner.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// A program of the emulated disk: a shell script that writes its arguments,
// one per line, to ARGS.TXT in its working directory and runs `tail`.
void write_program(const std::string& path, const std::string& tail = "exit 0",
                   mode_t mode = 0755) {
    std::ofstream(path, std::ios::binary)
        << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > ARGS.TXT\n"
        << tail << "\n";
    chmod(path.c_str(), mode);
}

TEST(SplitCommand, ProgramAndParameters) {
    struct Case {
        const char* command;
        bool shell;
        const char* program;
        const char* parameters;
    };
    const Case cases[] = {
        {"  A:\\SETUP.EXE /Q", false, "A:\\SETUP.EXE", "/Q"},
        {"A:\\SETUP.EXE", false, "A:\\SETUP.EXE", ""},
        {"A:\\SETUP.EXE  /Q  /R ", false, "A:\\SETUP.EXE", " /Q  /R "},
        {"   ", false, "", ""},
        {"copy a.txt b.txt", true, "C:\\COMMAND.COM", "/C copy a.txt b.txt"},
        {"  dir", true, "C:\\COMMAND.COM", "/C dir"},
    };
    for (const Case& c : cases) {
        const ProgramCommand split = split_command(c.command, c.shell, "C:\\");
        EXPECT_EQ(split.program, c.program) << c.command;
        EXPECT_EQ(split.parameters, c.parameters) << c.command;
    }
    // Through the shell the parameter text keeps 80 characters.
    const ProgramCommand long_one = split_command(std::string(80, 'x'), true, "D:\\");
    EXPECT_EQ(long_one.program, "D:\\COMMAND.COM");
    EXPECT_EQ(long_one.parameters, "/C " + std::string(77, 'x'));
}

TEST(ExecErrorCode, DialogCodes) {
    EXPECT_EQ(exec_error_code(2), 220);
    EXPECT_EQ(exec_error_code(3), 220);
    EXPECT_EQ(exec_error_code(8), 224);
    EXPECT_EQ(exec_error_code(5), 5);
    EXPECT_EQ(exec_error_code(11), 11);
}

class ProgramRunnerTest : public EngineTest {
  protected:
    void TearDown() override {
        unsetenv("COMSPEC");
        EngineTest::TearDown();
    }
    std::string c(const std::string& name) const { return drive_c->file(name); }
};

TEST_F(ProgramRunnerTest, StartErrorsOfThePlatform) {
    write_program(c("SETUP.EXE"));
    write_program(c("PLAIN.EXE"), "exit 0", 0644);
    {
        std::ofstream(c("DATA.EXE"), std::ios::binary) << "not a program\n";
        chmod(c("DATA.EXE").c_str(), 0755);
    }
    fs::create_directory(c("DIR.EXE"));
    struct Case {
        const char* program;
        int error;
    };
    const Case cases[] = {
        {"C:\\NOPE.EXE", 2},
        {"", 2},           // a blank command names no program
        {"C:\\SETUP", 2},  // no extension is added
        {"sh", 2},         // and no PATH is searched
        {"C:\\NODIR\\SETUP.EXE", 3},
        {"Q:\\SETUP.EXE", 3},  // a drive that is not there
        {"C:\\PLAIN.EXE", 5},  // not executable
        {"C:\\DIR.EXE", 5},
        {"C:\\DATA.EXE", 11},  // a format the host cannot run
        {"c:\\setup.exe", 0},  // names are matched as DOS matches them
    };
    for (const Case& k : cases) {
        EXPECT_EQ(exec_program(k.program, "").error, k.error) << k.program;
    }
}

TEST_F(ProgramRunnerTest, ExitCodesAndSignals) {
    struct Case {
        const char* tail;
        std::uint16_t exit_code;
    };
    const Case cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"exit 255", 255},
        {"kill -INT $$", 0x0100},   // Ctrl-C
        {"kill -TERM $$", 0x0200},  // any other signal
    };
    for (const Case& k : cases) {
        write_program(c("CHILD.EXE"), k.tail);
        const ExecResult result = exec_program("C:\\CHILD.EXE", "");
        EXPECT_EQ(result.error, 0) << k.tail;
        EXPECT_EQ(result.exit_code, k.exit_code) << k.tail;
    }
}

TEST_F(ProgramRunnerTest, RunPassesWordsAndCallIfExitSeesTheCode) {
    write_program(c("SETUP.EXE"), "exit 3");
    ASSERT_TRUE(run(R"(
        RUN "  C:\\SETUP.EXE /Q  two"
        CALLIFEXIT three, 3, 0
        SETVAR2 "after"
        END
three:
        SETVAR1 "called"
        RETURN
    )"));
    EXPECT_EQ(read_file(c("ARGS.TXT")), "/Q\ntwo\n");
    EXPECT_EQ(engine_state().exit_code, 3);
    EXPECT_EQ(engine_state().variables.user_vars[0], "called");
    EXPECT_EQ(engine_state().variables.user_vars[1], "after");

    ASSERT_TRUE(run("RUN \"C:\\\\SETUP.EXE\"\nEND\n"));
    EXPECT_EQ(read_file(c("ARGS.TXT")), "");
}

// The child starts in the directory the current directory resolves to when
// it starts; when that has been replaced by a link that leads out of the
// drive, in the drive's root, and never outside.
TEST_F(ProgramRunnerTest, TheChildStartsInTheResolvedCurrentDirectory) {
    TempDir outside;
    write_program(c("PROG.EXE"));
    fs::create_directory(c("SUB"));
    ASSERT_TRUE(run("CHDIR \"C:\\\\SUB\"\nRUN \"C:\\\\PROG.EXE one\"\nEND\n"));
    EXPECT_EQ(read_file(c("SUB/ARGS.TXT")), "one\n");

    fs::rename(c("SUB"), c("REAL"));
    fs::create_directory_symlink(outside.path(), c("SUB"));
    ASSERT_TRUE(run("RUN \"C:\\\\PROG.EXE two\"\nEND\n"));
    EXPECT_EQ(read_file(c("ARGS.TXT")), "two\n");
    EXPECT_FALSE(fs::exists(outside.file("ARGS.TXT")));
}

TEST_F(ProgramRunnerTest, RunShellHandsTheCommandToCommandCom) {
    write_program(c("COMMAND.COM"), "exit 7");
    setenv("COMSPEC", "C:\\DOS\\COMMAND.COM", 1);  // serves only to find the drive
    ASSERT_TRUE(run("RUNSHELL \"  copy a.txt  b.txt\"\nEND\n"));
    EXPECT_EQ(read_file(c("ARGS.TXT")), "/C\ncopy\na.txt\nb.txt\n");
    EXPECT_EQ(engine_state().exit_code, 7);
    EXPECT_EQ(engine_state().variables.boot_drive, "C:\\");
}

// A program that cannot be started ends the installation after its dialog.
TEST(ProgramRunnerRun, ProgramsThatCannotBeStarted) {
    struct Case {
        const char* script;
        const char* title;
    };
    const Case cases[] = {
        {"RUN \"C:\\\\NOPE.EXE /X\"", "Cannot locate program: C:\\NOPE.EXE"},
        {"RUNSHELL \"dir\"", "Cannot locate program: C:\\COMMAND.COM"},
        {"RUN \"C:\\\\PLAIN.EXE\"", "Access denied"},
        {"RUN \"   \"", "Cannot locate program:"},
    };
    for (const Case& k : cases) {
        TempDir drive;
        fs::create_directory(drive.file("DOS"));
        write_program(drive.file("DOS/COMMAND.COM"));
        write_program(drive.file("PLAIN.EXE"), "exit 0", 0644);
        ScriptRunOptions options;
        options.env = {{"INSTALL_DRIVE_C", drive.path()}, {"COMSPEC", "C:\\DOS\\COMMAND.COM"}};
        options.keys = "<Enter><Esc>";  // Enter does not answer these dialogs
        const ScriptRunResult run = run_script_text(
            std::string(k.script) + "\nWRITEFILE \"C:\\\\AFTER.TXT\", 1, \"went on\"\nEND\n",
            options);
        ASSERT_EQ(run.errors, "");
        EXPECT_EQ(run.exit_status, 1) << k.script;
        ASSERT_GE(run.screens.size(), 3u) << k.script;
        EXPECT_NE(run.screens[run.screens.size() - 3].text(17).find(k.title), std::string::npos)
            << k.script << ": " << run.screens[run.screens.size() - 3].text(17);
        EXPECT_FALSE(fs::exists(drive.file("AFTER.TXT"))) << k.script;
        EXPECT_FALSE(fs::exists(drive.file("ARGS.TXT"))) << k.script;
    }
}

// Headless, the child writes to the installer's own standard streams.
TEST(ProgramRunnerRun, TheChildSharesTheStandardStreams) {
    TempDir drive;
    std::ofstream(drive.file("HELLO.EXE"), std::ios::binary)
        << "#!/bin/sh\necho \"out $1\"\necho \"err $2\" >&2\nexit 4\n";
    chmod(drive.file("HELLO.EXE").c_str(), 0755);
    ScriptRunOptions options;
    options.env = {{"INSTALL_DRIVE_C", drive.path()}};
    const ScriptRunResult run = run_script_text(R"(
        RUN "C:\\HELLO.EXE one two"
        CALLIFEXIT four, 4, 0
        END
four:
        WRITEFILE "C:\\FOUR.TXT", 1, "exit code 4"
        RETURN
    )",
                                                options);
    ASSERT_EQ(run.errors, "");
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_NE(run.stdout_text.find("out one\n"), std::string::npos) << run.stdout_text;
    EXPECT_NE(run.stderr_text.find("err two\n"), std::string::npos) << run.stderr_text;
    EXPECT_TRUE(fs::exists(drive.file("FOUR.TXT")));
}

}  // namespace
