// The path texts of the copy, extract and file steps.
#include "install/engine/path_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathText, BlanksGoAndNothingElse) {
    EXPECT_EQ(without_blanks(" C:\\MY DIR\\A .TXT "), "C:\\MYDIR\\A.TXT");
    EXPECT_EQ(without_blanks("\tTAB"), "\tTAB");
    EXPECT_EQ(without_blanks("   "), "");
}

TEST(PathText, TidyPathCutsFirstThenMakesBackslashesSingle) {
    struct Case {
        std::string path;
        std::string tidy;
    };
    const Case cases[] = {
        {"C:\\\\QORM\\\\X.TXT", "C:\\QORM\\X.TXT"},
        {"A:\\\\\\SUB", "A:\\SUB"},  // a run of three
        {"C:\\QORM", "C:\\QORM"},
        {std::string(79, 'x') + "\\\\", std::string(79, 'x') + "\\"},
        // The cut comes first: the 81st character and on are not seen.
        {std::string(80, 'y') + "TAIL", std::string(80, 'y')},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(tidy_path(c.path), c.tidy) << c.path;
}

TEST(PathText, DirectoryEndsAtTheLastBackslashOrColon) {
    EXPECT_EQ(directory_of("C:\\QORM\\QORM32.EXE"), "C:\\QORM\\");
    EXPECT_EQ(directory_of("C:QORM32.EXE"), "C:");
    EXPECT_EQ(directory_of("C:\\"), "C:\\");
    EXPECT_EQ(directory_of("QORM32.EXE"), "");
}

}  // namespace
