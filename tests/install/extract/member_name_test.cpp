// Tests of the member-name rules: the 8.3 cut and the plain-file test.
#include "install/extract/member_name.h"

#include <gtest/gtest.h>

namespace {

// Runs two tables of names through the code under test, one for cutting a stored path to a file
// name and one for judging a name. The cut can yield names that the second check refuses:
// ".PROFILE" becomes ".PRO" and "SUB\" becomes empty, and both stand in the refused list below.
TEST(MemberName, CutsToTheFileNameTheInstallerWrites) {
    struct Case {
        std::string stored, written;
    } cases[] = {
        {"FILE.TXT", "FILE.TXT"},
        {"SUB\\FILE.TXT", "FILE.TXT"},
        {"C:\\A\\B\\X", "X"},
        {"D:ROOT.C", "ROOT.C"},
        {"LONGERNAME.TEXT", "LONGERNA.TEX"},
        {"A.B.C", "A.B.C"},
        {".PROFILE", ".PRO"},
        {std::string(85, 'N') + ".TXT", "NNNNNNNN"},             // the dot lies past 80
        {std::string(84, 'X') + "\\FILE.TXT", "XXXXXXXX"},       // so does the backslash
        {std::string(70, 'D') + "\\LONGNAME.TXT", "LONGNAME."},  // 80 end after the dot
        {"SUB\\", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(member_file_name(c.stored), c.written) << c.stored;
}

// A device name is refused with or without an extension and in either case, but it must fill the
// whole base: NUL fails, NUL1 and COM10.TXT pass.
TEST(MemberName, AcceptsOnlyPlainDosFileNames) {
    for (const char* name : {"FILE.TXT", "A", "README", "X.C", "QORM$.EXE", "COM10.TXT",
                             "CONFIG.SYS", "LPT.DOC", "NUL1", "a-b_c.~1~"})
        EXPECT_TRUE(is_plain_member_name(name)) << name;
    for (const char* name :
         {"",    ".",      "..",   ".PRO",     "A.B.", "CON", "con.txt", "NUL",    "PRN.X",
          "AUX", "CLOCK$", "COM1", "LPT9.DOC", "A B",  "A/B", "A*B",     "A?",     "A|B",
          "A<B", "A\"B",   "A+B",  "A,B",      "A;B",  "A=B", "A[B]",    "TAB\tX", "\x7F"})
        EXPECT_FALSE(is_plain_member_name(name)) << name;
}

}  // namespace
