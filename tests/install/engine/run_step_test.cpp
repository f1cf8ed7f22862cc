// The MENU and VIEW steps as scripts use them: the choice's value, the call
// of its target and where the script goes on; the viewer's colours and a
// file that is not there.
#include "install/engine/run_step.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/video_memory.h"
#include "install/engine/engine_state.h"
#include "install/screen/line_input.h"
#include "tests/install/engine/engine_fixture.h"

namespace {

class RunStepTest : public EngineTest {};

TEST_F(RunStepTest, MenuSetsTheChoiceAndCallsItsTarget) {
    ASSERT_TRUE(run(R"(
        MENU 30, 16, 7, 3, 0, 5, 0, 7, 8, 0, 30
          MENUITEM "Yes", "Y-$USERVAR3", NONE
          MENUITEM "No", "N", chosen
        ENDMENU
        SETVAR2 "after"
        END
chosen:
        SETVAR1 "called $CHOICERESULT"
        RETURN
    )",
                    "<Esc><Right><Right><Enter>"));
    const EngineState& state = engine_state();
    EXPECT_EQ(state.variables.choice_result, "N");
    EXPECT_EQ(state.variables.user_vars[0], "called N");
    EXPECT_EQ(state.variables.user_vars[1], "after");  // RETURN came back after ENDMENU
    EXPECT_EQ(state.return_depth, 0);
    EXPECT_EQ(last_key, 13);

    // A target whose high byte is above 250 is none: the script goes on.
    ASSERT_TRUE(run(R"(
        SETVAR3 "x"
        MENU 30, 16, 7, 3, 0, 5, 0, 7, 8, 0, 30
          MENUITEM "Yes", "Y-$USERVAR3", @62750
          MENUITEM "No", "N", chosen
        ENDMENU
        SETVAR2 "after"
        END
chosen:
        SETVAR1 "called"
        RETURN
    )",
                    "<Enter>"));
    EXPECT_EQ(engine_state().variables.choice_result, "Y-x");
    EXPECT_EQ(engine_state().variables.user_vars[0], "");
    EXPECT_EQ(engine_state().variables.user_vars[1], "after");
}

TEST_F(RunStepTest, MenuCallsEvenWithFourCallsOpen) {
    // Four calls deep, the choice's call takes the top return point: its
    // RETURN resumes after the menu, and the next RETURN skips the fourth
    // call's successor and goes on after the third call.
    ASSERT_TRUE(run(R"(
        CALL one
        SETVAR6 "back at the top"
        END
one:
        CALL two
        RETURN
two:
        CALL three
        SETVAR4 "after the third call"
        RETURN
three:
        CALL four
        SETVAR5 "after the fourth call"
        RETURN
four:
        MENU 30, 16, 7, 3, 0, 5, 0, 7, 8, 0, 30
          MENUITEM "Go", "go", chosen
        ENDMENU
        SETVAR2 "after the menu"
        RETURN
chosen:
        SETVAR1 "called"
        RETURN
    )",
                    "<Enter>"));
    const EngineState& state = engine_state();
    EXPECT_EQ(state.variables.user_vars[0], "called");
    EXPECT_EQ(state.variables.user_vars[1], "after the menu");
    EXPECT_EQ(state.variables.user_vars[3], "after the third call");
    EXPECT_EQ(state.variables.user_vars[4], "");
    EXPECT_EQ(state.variables.user_vars[5], "back at the top");
    EXPECT_EQ(state.return_depth, 0);
}

TEST_F(RunStepTest, MenuWithoutItemsOrWithMoreThanTen) {
    // Written raw, as the assembler refuses both: a MENU (104) whose next
    // step is an ENDMENU (106) shows nothing and takes no key.
    ASSERT_TRUE(run(R"(
        RAW 104, 0, 0, 0
        RAW 106, 0, 0, 0
        SETVAR2 "went on"
        END
    )"));
    EXPECT_EQ(engine_state().variables.user_vars[1], "went on");
    EXPECT_EQ(engine_state().variables.choice_result, "");
    EXPECT_EQ(last_key, 0);

    // An eleventh MENUITEM (105) is passed over: ten buttons, no wrap.
    std::string source = "MENU 1, 1, 3, 1, 0, 5, 0, 7, 0, 0, 30\n";
    for (int i = 1; i <= 10; ++i) {
        source += "MENUITEM \"" + std::to_string(i) + "\", \"v" + std::to_string(i) + "\", NONE\n";
    }
    source += "RAW 105, 0, 0, 0\nENDMENU\nSETVAR2 \"after\"\nEND\n";
    std::string keys;
    for (int i = 0; i < 11; ++i) keys += "<Right>";
    ASSERT_TRUE(run(source, keys + "<Enter>"));
    EXPECT_EQ(engine_state().variables.choice_result, "v10");
    EXPECT_EQ(engine_state().variables.user_vars[1], "after");
}

TEST_F(RunStepTest, ViewUsesTheViewerColoursAndGoesOnAfterAMissingFile) {
    std::ofstream(drive_c->file("README.TXT"), std::ios::binary) << "Read me\r\n";
    ASSERT_TRUE(run(R"(
        VIEWCOLOURS 15, 1
        STATUSCOLOURS 0, 3
        VIEW "C:\\README.TXT"
        VIEW "C:\\DOCS\\MISSING.TXT"
        SETVAR1 "went on"
        END
    )",
                    "<Esc><Esc>"));
    EXPECT_EQ(text_at(1, 1, 7), "Read me");
    EXPECT_EQ(host::cell_attribute(1, 1), 0x1F);
    EXPECT_EQ(host::cell_attribute(1, 25), 0x30);
    EXPECT_EQ(engine_state().variables.user_vars[0], "went on");
    // The dialog of the missing file was taken down again.
    EXPECT_EQ(text_at(1, 17, 80).find("Cannot locate"), std::string::npos);
}

}  // namespace
