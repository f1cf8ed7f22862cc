// The script assembler: layout of steps, pool and strings, label targets,
// the text forms of arguments, blocks, the raw forms, and its errors.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install/assembler/script_assembler.h"
#include "install/engine/script_image.h"

namespace {

// Assembles short scripts and compares the image's tables with expected bytes, then checks the
// error texts and the table limits. A step is four bytes: its opcode, the pool index of its
// arguments as two base-250 digits, and the index of its first string. Both indexes are running
// totals, so a step without arguments still carries the current ones. A label argument takes two
// pool bytes, again in base 250, holding the target's step number times 4.
std::vector<int> step_bytes(const ScriptImage& image, int step) {
    std::vector<int> bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(image[step_table_offset + step * 4 + i]);
    return bytes;
}

// `from` is a plain pool index, not the base-250 pair that a step stores.
std::vector<int> pool_bytes(const ScriptImage& image, int from, int count) {
    std::vector<int> bytes;
    for (int i = from; i < from + count; ++i) bytes.push_back(image[argument_pool_offset + i]);
    return bytes;
}

// Entry `index` as stored: 80 text bytes with the fill.
std::string string_entry(const ScriptImage& image, int index) {
    const int offset = string_table_offset + index * string_entry_size;
    // The length byte is 80 however short the text is, because the fill counts as part of the
    // entry.
    EXPECT_EQ(image[offset], 80);
    return std::string(image.begin() + offset + 1, image.begin() + offset + 81);
}

// Takes at most 80 characters; with more, the unsigned subtraction would wrap and the string
// constructor throw.
std::string padded(const std::string& text) {
    return text + std::string(80 - text.size(), '\xFE');
}

TEST(ScriptAssemblerTest, LaysOutStepsPoolAndStringsInOrder) {
    // In a raw literal the backslashes reach the assembler untouched, so it is the assembler that
    // turns a\\b\"c\x41 into a\b"cA.
    const AssemblyResult result = assemble_script(R"(
; a comment line
start:  TEXT 10, 5, 0, 7, "Hi"     ; a trailing comment
        CALL sub
        END
sub:    WAITKEY 'Y', 'n', 0, 27
        SETVAR1 "a\\b\"c\x41"
        RETURN
)",
                                                  "t.iss");
    // The message is evaluated only when the assertion fails, so at(0) does not throw on the empty
    // error list of a good result.
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    const ScriptImage& image = result.image;
    EXPECT_EQ(step_bytes(image, 0), (std::vector<int>{61, 0, 0, 0}));
    // TEXT before it used four pool bytes and one string, hence pool index 4 and string 1.
    EXPECT_EQ(step_bytes(image, 1), (std::vector<int>{77, 0, 4, 1}));
    EXPECT_EQ(step_bytes(image, 2), (std::vector<int>{199, 0, 6, 1}));
    EXPECT_EQ(step_bytes(image, 3), (std::vector<int>{62, 0, 6, 1}));
    EXPECT_EQ(step_bytes(image, 4), (std::vector<int>{110, 0, 10, 1}));
    EXPECT_EQ(step_bytes(image, 5), (std::vector<int>{78, 0, 10, 2}));
    // Unused steps are filled with 255, up to 244, the last one.
    EXPECT_EQ(step_bytes(image, 6), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(step_bytes(image, 244), (std::vector<int>{255, 255, 255, 255}));
    // Four bytes of TEXT, then the target of CALL (sub is step 3, so 3 * 4 = 12 as 0, 12), then
    // the four keys of WAITKEY.
    EXPECT_EQ(pool_bytes(image, 0, 11), (std::vector<int>{10, 5, 0, 7, 0, 12, 'Y', 'n', 0, 27, 0}));
    EXPECT_EQ(string_entry(image, 0), padded("Hi"));
    EXPECT_EQ(string_entry(image, 1), padded("a\\b\"cA"));
    EXPECT_EQ(string_entry(image, 2), padded(""));
    // The message table is the standard one.
    EXPECT_EQ(image[message_table_offset], 70);
    EXPECT_EQ(std::string(image.begin() + message_table_offset + 1,
                          image.begin() + message_table_offset + 11),
              " Press: ES");
}

TEST(ScriptAssemblerTest, PoolIndexesAndTargetsAreBase250) {
    std::string source;
    for (int i = 0; i < 33; ++i) source += "SETSPACE 1, 2, 3, 4, 5, 6, 7, 8\n";  // 264 pool bytes
    source += "here: JUMPIFKEY 27, here\nCALL @980\nCALL @63999\n";
    const AssemblyResult result = assemble_script(source, "t.iss");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    // 33 lines of 8 bytes fill 264 pool bytes, and 264 = 1 * 250 + 14.
    EXPECT_EQ(step_bytes(result.image, 33), (std::vector<int>{79, 1, 14, 0}));  // pool 264
    // After the key 27 comes `here`, step 33, as 0, 132. The @ form stores its number as given,
    // not times 4: 980 = 3 * 250 + 230, and 63999 = 255 * 250 + 249 is the largest such a pair can
    // hold.
    EXPECT_EQ(pool_bytes(result.image, 264, 7), (std::vector<int>{27, 0, 132, 3, 230, 255, 249}));
}

TEST(ScriptAssemblerTest, RepeatsWriteFileListsAndMenus) {
    const AssemblyResult result = assemble_script(R"(
        BACKGROUND "\xB1\{80}", 3, 1
        WRITEFILE "C:\\X.TXT", 2, "one", "two"
        MENU 30, 16, 7, 3, 0, 5, 0, 7, 8, 0, 30
        MENUITEM "  Yes  ", "y", yes
        MENUITEM "  No  ", "", none
        ENDMENU
yes:    END
)",
                                                  "t.iss");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    // The repeat fills all 80 characters, so no fill byte is left.
    EXPECT_EQ(string_entry(result.image, 0), std::string(80, '\xB1'));
    EXPECT_EQ(string_entry(result.image, 1), padded("C:\\X.TXT"));
    EXPECT_EQ(string_entry(result.image, 3), padded("two"));
    // The line count of WRITEFILE goes to the pool, after the two bytes of BACKGROUND; its lines
    // go to the string table.
    EXPECT_EQ(pool_bytes(result.image, 2, 1), (std::vector<int>{2}));
    EXPECT_EQ(step_bytes(result.image, 3), (std::vector<int>{105, 0, 14, 4}));
    // `yes` is step 6, stored as 0, 24; the target `none` is stored as 255, 255.
    EXPECT_EQ(pool_bytes(result.image, 14, 4), (std::vector<int>{0, 24, 255, 255}));
    // The empty key text of the second item still takes a string entry, so the count stands at 8
    // here.
    EXPECT_EQ(step_bytes(result.image, 5), (std::vector<int>{106, 0, 18, 8}));
}

TEST(ScriptAssemblerTest, BlocksAndRawForms) {
    // RAW writes its four bytes as they are and is accepted inside a block, where TEXT, which has
    // the same opcode 61, would be an error.
    const AssemblyResult result = assemble_script(R"(
        INSTALLFILES
        DESTDIR "$USERVAR2"
        NAMEPOS 35, 12, 0, 7
        COPY "$USERVAR1\\A.TXT"
        RAW 61, 0, 0, 0
        ENDINSTALL
        MODIFYFILE
        TARGETFILE "C:\\CONFIG.SYS"
        ENDMODIFY
        RAW 58, 3, 230, 250
        POOL 7, 'x', back
        STRINGS "s1", "s2"
back:   RAW 100, 1, 2, 3
)",
                                                  "t.iss");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    EXPECT_EQ(step_bytes(result.image, 0), (std::vector<int>{93, 0, 0, 0}));
    EXPECT_EQ(step_bytes(result.image, 4), (std::vector<int>{61, 0, 0, 0}));
    EXPECT_EQ(step_bytes(result.image, 9), (std::vector<int>{58, 3, 230, 250}));
    // NAMEPOS used pool bytes 0 to 3. POOL and STRINGS make no step of their own, so `back` is
    // step 10 and its target 40.
    EXPECT_EQ(pool_bytes(result.image, 4, 4), (std::vector<int>{7, 'x', 0, 40}));
    EXPECT_EQ(string_entry(result.image, 3), padded("s1"));
    EXPECT_EQ(step_bytes(result.image, 10), (std::vector<int>{100, 1, 2, 3}));
}

TEST(ScriptAssemblerTest, ReportsEveryErrorWithFileAndLine) {
    struct Case {
        std::string source;
        std::string error;
    };
    // The line in a message is where the fault shows: an unclosed MODIFYFILE is reported at its
    // opening line, a MENU without items at its ENDMENU.
    const Case cases[] = {
        {"FOO 1", "t.iss:1: unknown step FOO"},
        {"\nTEXT 1, 2, 3, \"x\"", "t.iss:2: TEXT takes 5 arguments (BBBBS), not 4"},
        {"DELAY 256", "t.iss:1: DELAY: argument 1 256 is not a byte (0..255)"},
        {"DELAY \"x\"",
         "t.iss:1: DELAY: argument 1 must be a byte: a number 0..255 or a character literal"},
        {"TEXT 1, 2, 3, 4, 5", "t.iss:1: TEXT: argument 5 must be a string in double quotes"},
        {"CALL nowhere\n", "t.iss:1: no label nowhere"},
        {"a: END\na: END", "t.iss:2: label a is already defined on line 1"},
        {"SETVAR1 \"open", "t.iss:1: a string is not closed"},
        {"SETVAR1 \"C:\\QORM\"",
         "t.iss:1: unknown escape \\Q (a backslash itself is written \\\\)"},
        {"SETVAR1 \"" + std::string(81, 'x') + "\"",
         "t.iss:1: a string holds at most 80 characters (this one has 81)"},
        {"WRITEFILE \"f\", 2, \"one\"",
         "t.iss:1: WRITEFILE gives 2 as its line count but has 1 lines"},
        {"COPY \"x\"",
         "t.iss:1: COPY belongs inside INSTALLFILES ... ENDINSTALL (RAW writes a deliberate stray "
         "one)"},
        {"INSTALLFILES\nTEXT 1, 1, 1, 1, \"x\"\nENDINSTALL",
         "t.iss:2: TEXT inside INSTALLFILES (from line 1), which holds only its sub-steps up to "
         "ENDINSTALL"},
        {"MODIFYFILE\nAPPENDLINE \"x\"", "t.iss:1: MODIFYFILE without ENDMODIFY"},
        {"MENU 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11\nENDMENU",
         "t.iss:2: a MENU needs at least one MENUITEM"},
        {"DELAY 1,", "t.iss:1: an argument is missing after the last comma"},
        {"DELAY 1 2", "t.iss:1: arguments are separated by commas"},
        {"SETVAR1 \"caf\xC3\xA9\"", "t.iss:1: write characters outside printable ASCII as \\xHH"},
        {"WAITKEY 'ab', 0, 0, 0",
         "t.iss:1: a character literal holds one character, as 'Y' or '\\x1B'"},
        {"BACKGROUND \"\\{3}\", 1, 1", "t.iss:1: \\{N} must follow the character it repeats"},
    };
    for (const Case& c : cases) {
        const AssemblyResult result = assemble_script(c.source, "t.iss");
        EXPECT_FALSE(result.ok) << c.source;
        // Stops the test before errors[0] would read from an empty list.
        ASSERT_FALSE(result.errors.empty()) << c.source;
        // Only the first error is compared; a script may report others after it.
        EXPECT_EQ(result.errors[0], c.error) << c.source;
    }
}

TEST(ScriptAssemblerTest, TablesThatWouldOverflowAreErrors) {
    std::string steps;
    // One step more than the table holds, so only the last line is at fault.
    for (int i = 0; i < 246; ++i) steps += "END\n";
    AssemblyResult result = assemble_script(steps, "t.iss");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], "t.iss:246: the step table is full (245 steps)");
    // Dropping the first "END\n", four characters, leaves 245 steps, which just fit.
    EXPECT_TRUE(assemble_script(steps.substr(4), "t.iss").ok);

    std::string pool;
    for (int i = 0; i < 123; ++i) pool += "SETSPACE 0, 0, 0, 0, 0, 0, 0, 0\n";  // 984 bytes
    result = assemble_script(pool, "t.iss");
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors[0], "t.iss:123: the argument pool is full (980 bytes)");

    // One string here and 250 from the lambda make 251, one too many. The last has no comma, since
    // a trailing one would be an error of its own.
    result = assemble_script(
        "STRINGS" + std::string(" \"s\",") +
            [] {
                std::string many;
                for (int i = 0; i < 250; ++i) many += " \"s\"" + std::string(i < 249 ? "," : "");
                return many;
            }(),
        "t.iss");
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors[0], "t.iss:1: the string table is full (250 strings)");
}

TEST(ScriptAssemblerTest, CrLfLinesAndLowerCaseNames) {
    const AssemblyResult result = assemble_script("text 1, 1, 7, 0, \"x\"\r\nend\r\n", "t.iss");
    ASSERT_TRUE(result.ok) << result.errors.at(0);
    // END follows four pool bytes and one string, just as it would with plain line feeds and
    // capitals.
    EXPECT_EQ(step_bytes(result.image, 1), (std::vector<int>{199, 0, 4, 1}));
}

}  // namespace
