// The interpreter loop and the control-flow steps: where a run ends, calls
// and returns, the conditional branches, steps outside their blocks, and
// the stop on an index outside the script image.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "install/engine/engine_state.h"
#include "install/engine/error_dialog.h"
#include "install/engine/interpreter.h"
#include "install/engine/script_args.h"
#include "install/screen/line_input.h"
#include "tests/install/engine/engine_fixture.h"

namespace {

using InterpreterTest = EngineTest;

TEST_F(InterpreterTest, EndFirstRunsNothingElse) {
    ASSERT_TRUE(run("END\nTEXT 1, 1, 7, 0, \"X\"\n"));
    EXPECT_EQ(text_at(1, 1, 1), " ");
    EXPECT_EQ(engine_state().step_pointer, 4);
}

TEST_F(InterpreterTest, BranchBeyondTheTableEndsTheRun) {
    for (const char* target : {"@980", "@1000", "@63999"}) {
        ASSERT_TRUE(run(std::string("CALL ") + target + "\nTEXT 1, 1, 7, 0, \"X\"\n"));
        EXPECT_EQ(text_at(1, 1, 1), " ") << target;
        EXPECT_GE(engine_state().step_pointer, 980) << target;
    }
}

TEST_F(InterpreterTest, TheRunClosesAnOpenLog) {
    ASSERT_TRUE(run("OPENLOG \"C:\\\\INSTALL.LOG\"\nCALL @980\n"));
    EXPECT_FALSE(engine_state().log_open);
    EXPECT_TRUE(std::filesystem::exists(drive_c->file("INSTALL.LOG")));
}

// Each level writes its digit after its call returns; the fifth call finds
// four open and does nothing, so level 4 goes on at once and "5" never shows.
TEST_F(InterpreterTest, FifthNestedCallDoesNothingAndReturnsUnwindInOrder) {
    ASSERT_TRUE(run(R"(
        CALL c1
        TEXT 1, 1, 7, 0, "R"
        END
c1:     CALL c2
        TEXT 2, 1, 7, 0, "1"
        RETURN
c2:     CALL c3
        TEXT 3, 1, 7, 0, "2"
        RETURN
c3:     CALL c4
        TEXT 4, 1, 7, 0, "3"
        RETURN
c4:     CALL c5
        TEXT 5, 1, 7, 0, "4"
        RETURN
c5:     TEXT 6, 1, 7, 0, "5"
        RETURN
)"));
    EXPECT_EQ(text_at(1, 1, 6), "R1234 ");
    EXPECT_EQ(engine_state().return_depth, 0);
}

// A return resumes after the call; resuming at the call itself would call
// again and write "C" twice.
TEST_F(InterpreterTest, ReturnResumesAfterTheCallAndExtraReturnsDoNothing) {
    ASSERT_TRUE(run(R"(
        RETURN
        CALL sub
        TEXT 1, 2, 7, 0, "after"
        END
sub:    TEXT 1, 1, 7, 0, "C"
        SETVAR1 "$USERVAR1C"
        RETURN
)"));
    EXPECT_EQ(text_at(1, 1, 1), "C");
    EXPECT_EQ(text_at(1, 2, 5), "after");
    EXPECT_EQ(engine_state().variables.user_vars[0], "C");
}

// With no call open a RETURN does nothing, wherever it stands: going back to
// the start of the script would run the second SETVAR1 again.
TEST_F(InterpreterTest, ReturnWithNoCallOpenGoesOnAtTheNextStep) {
    ASSERT_TRUE(run(R"(
        SETVAR1 "$USERVAR1a"
        SETVAR1 "$USERVAR1b"
        RETURN
        SETVAR1 "$USERVAR1c"
        END
        SETVAR1 "$USERVAR1d"
)"));
    EXPECT_EQ(engine_state().variables.user_vars[0], "abc");
    EXPECT_EQ(engine_state().return_depth, 0);
}

// exit_code is 0 before any program ran: mode 0 calls on equality, mode 1
// when value >= exit code, mode 2 when value <= exit code, others never.
// Targets m1..m7, each writing its letter a..g in its own column of row 1,
// so one look at the row tells which calls were made.
constexpr const char* seven_marks = R"(
m1:     TEXT 1, 1, 7, 0, "a"
        RETURN
m2:     TEXT 2, 1, 7, 0, "b"
        RETURN
m3:     TEXT 3, 1, 7, 0, "c"
        RETURN
m4:     TEXT 4, 1, 7, 0, "d"
        RETURN
m5:     TEXT 5, 1, 7, 0, "e"
        RETURN
m6:     TEXT 6, 1, 7, 0, "f"
        RETURN
m7:     TEXT 7, 1, 7, 0, "g"
        RETURN
)";

TEST_F(InterpreterTest, CallIfExitModes) {
    ASSERT_TRUE(run(R"(
        CALLIFEXIT m1, 0, 0
        CALLIFEXIT m2, 1, 0
        CALLIFEXIT m3, 0, 1
        CALLIFEXIT m4, 5, 1
        CALLIFEXIT m5, 0, 2
        CALLIFEXIT m6, 5, 2
        CALLIFEXIT m7, 0, 3
        END
)" + std::string(seven_marks)));
    EXPECT_EQ(text_at(1, 1, 7), "a cde  ");
}

// After a program that ended with exit code 3: value 0 in mode 1 no longer
// calls, while mode 2 with value 0 still does.
TEST_F(InterpreterTest, CallIfExitComparesWithTheLastProgramsCode) {
    const std::string program = drive_c->file("EXIT3.EXE");
    std::ofstream(program) << "#!/bin/sh\nexit 3\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ASSERT_TRUE(run(R"(
        RUN "C:\\EXIT3.EXE"
        CALLIFEXIT m1, 3, 0
        CALLIFEXIT m2, 0, 0
        CALLIFEXIT m3, 0, 1
        CALLIFEXIT m4, 3, 1
        CALLIFEXIT m5, 5, 1
        CALLIFEXIT m6, 0, 2
        CALLIFEXIT m7, 5, 2
        END
)" + std::string(seven_marks)));
    EXPECT_EQ(engine_state().exit_code, 3);
    EXPECT_EQ(text_at(1, 1, 7), "a  def ");
}

TEST_F(InterpreterTest, CallIfContainsAndExistsFollowTheirFlags) {
    ASSERT_TRUE(run(R"(
        TESTCONTAINS "C:\\QORM", "qorm"
        CALLIFCONTAINS yes1
        TESTCONTAINS "C:\\QORM", "x"
        CALLIFCONTAINS no1
        TESTEXISTS "C:\\NONE.TXT"
        CALLIFEXISTS no2
        END
yes1:   TEXT 1, 1, 7, 0, "y"
        RETURN
no1:    TEXT 2, 1, 7, 0, "n"
        RETURN
no2:    TEXT 3, 1, 7, 0, "n"
        RETURN
)"));
    EXPECT_EQ(text_at(1, 1, 3), "y  ");
}

TEST_F(InterpreterTest, JumpIfKeyComparesTheExactByte) {
    ASSERT_TRUE(run(R"(
        WAITKEY 'Y', 'N', 0, 0
        JUMPIFKEY 'y', wrong
        JUMPIFKEY 'Y', right
wrong:  TEXT 1, 1, 7, 0, "wrong"
        END
right:  TEXT 1, 1, 7, 0, "right"
)",
                    "y"));
    EXPECT_EQ(text_at(1, 1, 5), "right");
    EXPECT_EQ(last_key, 'Y');
}

// Sub-steps and block ends at top level do nothing; the step after them runs.
TEST_F(InterpreterTest, SubStepsAtTopLevelAreNoOperations) {
    ASSERT_TRUE(run(R"(
        RAW 100, 0, 0, 0
        TEXT 1, 1, 7, 0, "1"
        RAW 74, 0, 0, 0
        TEXT 2, 1, 7, 0, "2"
        RAW 102, 0, 0, 0
        TEXT 3, 1, 7, 0, "3"
        RAW 105, 0, 0, 0
        RAW 0, 0, 0, 0
        RAW 255, 255, 255, 255
        TEXT 4, 1, 7, 0, "4"
)"));
    EXPECT_EQ(text_at(1, 1, 4), "1234");
}

// 244 no-op steps and a last one that writes: no END, and the run ends after
// the 245th step without reading past the table.
TEST_F(InterpreterTest, FullTableWithoutEndEndsAfterTheLastStep) {
    std::string source;
    for (int i = 0; i < 244; ++i) source += "CLEARWINDOW\n";
    source += "TEXT 1, 1, 7, 0, \"last\"\n";
    ASSERT_TRUE(run(source));
    EXPECT_EQ(text_at(1, 1, 4), "last");
    EXPECT_EQ(engine_state().step_pointer, 980);
}

TEST_F(InterpreterTest, StepsAreSelfContained) {
    // WAITKEY reads four bytes; the TEXT after it still starts at its own pool index.
    ASSERT_TRUE(run("WAITKEY 'A', 0, 0, 0\nTEXT 3, 2, 7, 0, \"ok\"\n", "a"));
    EXPECT_EQ(text_at(3, 2, 2), "ok");
}

using InterpreterDeathTest = EngineTest;

TEST_F(InterpreterDeathTest, IndexesOutsideTheImageStopWithStatus201) {
    EngineState& state = engine_state();
    state.step_pointer = 977;  // its last byte would be 980
    EXPECT_EXIT(read_step(state), ::testing::ExitedWithCode(201),
                "step read at offset 977 beyond the step table \\(0\\.\\.979\\)");
    state.step_pointer = -4;
    EXPECT_EXIT(read_step(state), ::testing::ExitedWithCode(201), "step read at offset -4");
    state.pool_index = 980;
    EXPECT_EXIT(next_arg_byte(state), ::testing::ExitedWithCode(201),
                "argument 980 read beyond the argument pool \\(0\\.\\.979\\)");
    state.string_index = 250;
    EXPECT_EXIT(next_arg_string(state), ::testing::ExitedWithCode(201),
                "string 250 read beyond the string table \\(0\\.\\.249\\)");
    EXPECT_EXIT(message_line(84), ::testing::ExitedWithCode(201),
                "message 84 read beyond the message table \\(0\\.\\.83\\)");
}

}  // namespace
