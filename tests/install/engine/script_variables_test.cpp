// The argument readers and the script variables: fill removal, substitution
// order, the colon rule, the directory variables, COMSPEC, and texts whose
// replacements would never end.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/dos_drives.h"
#include "host/dos_files.h"
#include "install/engine/engine_state.h"
#include "install/engine/script_args.h"
#include "install/engine/script_image.h"
#include "install/engine/script_variables.h"
#include "tests/install/engine/engine_fixture.h"

namespace {

// Reads `raw` through next_arg_string as string entry 0 of the image.
std::string read_as_script_text(const std::string& raw, EngineState& state) {
    ScriptImage& image = script_image();
    image = blank_script_image();
    store_string(image, 0, raw);
    state.string_index = 0;
    return next_arg_string(state);
}

using ScriptArgsTest = EngineTest;

TEST_F(ScriptArgsTest, ReadsStringsAsTheScriptMeantThem) {
    struct Case {
        const char* raw;
        const char* input_result;
        const char* user_var1;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", "", ""},  // all fill
        {"A\xFE"
         "B",
         "", "",
         "A\xFE"
         "B"},                               // only trailing fill goes
        {"centred  ", "", "", "centred  "},  // blanks stay
        {"$BOOTDRIVEQORM", "", "", "C:\\QORM"},
        {"$USERVAR1\\history.txt", "", "A:\\",
         "A:\\history.txt"},                        // colon: doubled backslash mended
        {"$USERVAR1\\X", "", "SUB\\", "SUB\\\\X"},  // no colon: it stays
        {"$INPUTRESULTCONFIG.SYS", "C:\\", "", "C:\\CONFIG.SYS"},
        {"$INPUTRESULTCONFIG.SYS", "C:", "", "C:CONFIG.SYS"},
        {"$uservar1", "", "x", "$uservar1"},  // names are upper case
        {"$USERVAR1+$USERVAR1", "", "ab", "ab+ab"},
        {"$USERVAR1", "", "$INPUTRESULT",
         "$INPUTRESULT"},                         // an earlier name from a later value stays
        {"$INPUTRESULT", "$USERVAR1", "v", "v"},  // a later name from an earlier value is replaced
        {"C:\\\\\\X", "", "", "C:\\X"},           // three in a row become one
    };
    EngineState& state = engine_state();
    for (const Case& c : cases) {
        state.variables = ScriptVariables{};
        state.variables.boot_drive = "C:\\";
        state.variables.input_result = c.input_result;
        state.variables.user_vars[0] = c.user_var1;
        EXPECT_EQ(read_as_script_text(c.raw, state), c.expected) << c.raw;
        EXPECT_EQ(state.string_index, 1);
    }
}

TEST_F(ScriptArgsTest, SubstitutionKeepsEightyCharacters) {
    EngineState& state = engine_state();
    state.variables.user_vars[0] = std::string(70, 'v');
    EXPECT_EQ(read_as_script_text("$USERVAR1$USERVAR1tail", state), std::string(80, 'v'));
}

TEST_F(ScriptArgsTest, DirectoryVariablesComeFromTheEmulatedDos) {
    EngineState& state = engine_state();
    EXPECT_EQ(read_as_script_text("[$CURRENTPATH][$CURRENTDRIVE][$CURRENTDIR]", state),
              "[C:\\][C:][]");
    ASSERT_EQ(dos_mkdir("C:\\INSTALL"), 0);
    ASSERT_EQ(dos_chdir("C:\\INSTALL"), 0);
    EXPECT_EQ(read_as_script_text("[$CURRENTPATH][$CURRENTDRIVE][$CURRENTDIR]", state),
              "[C:\\INSTALL][C:][INSTALL]");
    EXPECT_EQ(state.variables.current_path, "C:\\INSTALL");
}

TEST(ScriptVariablesTest, CurrentPathIsReadForEveryOccurrence) {
    ScriptVariables variables;
    std::vector<std::string> paths = {"C:\\ONE", "D:\\TWO"};
    std::size_t reads = 0;
    std::string text = "$CURRENTPATH $CURRENTDIR";
    substitute_variables(text, variables, [&] { return paths[reads++ % 2]; });
    EXPECT_EQ(text, "C:\\ONE TWO");
    EXPECT_EQ(reads, 2u);
    // Each reading becomes $CURRENTPATH; only the name replaced is cut from it.
    EXPECT_EQ(variables.current_path, "D:\\TWO");
    EXPECT_EQ(variables.current_dir, "TWO");
    EXPECT_EQ(variables.current_drive, "");
}

// A value holding its own name would make "look again from the start" run
// for ever; such texts end as they stand once a text comes round again,
// while a name formed across an inserted value is still replaced.
TEST(ScriptVariablesTest, SelfReferencingValuesEnd) {
    struct Case {
        const char* text;
        const char* value;
        std::string expected;
    };
    const Case cases[] = {
        {"$INPUTRESULT", "$INPUTRESULT", "$INPUTRESULT"},
        {"<$INPUTRESULT>", "$INPUTRESULT", "<$INPUTRESULT>"},
        {"$INPUTRESULT", "x$INPUTRESULT", std::string(69, 'x') + "$INPUTRESUL"},  // ends by the cut
        {"$INPUTRESULTRESULT", "$INPUT", "$INPUT"},  // the junction case still reads as specified
    };
    for (const Case& c : cases) {
        ScriptVariables variables;
        variables.input_result = c.value;
        std::string text = c.text;
        substitute_variables(text, variables, nullptr);
        EXPECT_EQ(text, c.expected) << c.text << " with " << c.value;
    }
    ScriptVariables variables;
    variables.input_result = "$INPUTRESULTX";
    std::string text = "$INPUTRESULT";
    substitute_variables(text, variables, nullptr);
    EXPECT_EQ(text.size(), 80u);
    EXPECT_EQ(text.rfind("$INPUTRESULT", 0), 0u);
}

TEST(ScriptVariablesTest, BootDriveFromComspec) {
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\DOS\\COMMAND.COM", "D:\\"},
        {"c:\\command.com", "C:\\"},
        {"", "C:\\"},
        {"COMMAND.COM", "C:\\"},
        {"Z:\\A\\;A:\\B", "Z:\\"},  // the last letter of the
                                    // alphabet wins
        {"E:COMMAND.COM", "C:\\"},  // a colon without backslash is no root
    };
    for (const auto& [comspec, expected] : cases) {
        ScriptVariables variables;
        set_boot_drive_from(variables, comspec);
        EXPECT_EQ(variables.boot_drive, expected) << comspec;
    }
}

}  // namespace
