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

TEST(PathText, RunsOfBackslashesBecomeOneWhateverTheLength) {
    EXPECT_EQ(single_backslashes("C:\\\\QORM\\\\\\X.TXT"), "C:\\QORM\\X.TXT");
    EXPECT_EQ(single_backslashes("\\\\"), "\\");
    EXPECT_EQ(single_backslashes("A\\B"), "A\\B");
    // Nothing is cut: a destination is made single without tidy_path's cut.
    EXPECT_EQ(single_backslashes(std::string(90, 'z') + "\\\\"), std::string(90, 'z') + "\\");
}

TEST(PathText, DirectoryEndsAtTheLastBackslashOrColon) {
    EXPECT_EQ(directory_of("C:\\QORM\\QORM32.EXE"), "C:\\QORM\\");
    EXPECT_EQ(directory_of("C:QORM32.EXE"), "C:");
    EXPECT_EQ(directory_of("C:\\"), "C:\\");
    EXPECT_EQ(directory_of("QORM32.EXE"), "");
}

// The name part ends at the first dot, so a second dot stays in the
// extension; the directory part is directory_of's.
TEST(PathText, SpecSplitsAtTheLastSeparatorAndTheFirstDot) {
    struct Case {
        std::string spec, directory, name, extension;
    };
    const Case cases[] = {
        {"A:\\SUB\\QORM32.EXE", "A:\\SUB\\", "QORM32", ".EXE"},
        {"A:DISK.ARC", "A:", "DISK", ".ARC"},
        {"README", "", "README", ""},
        {"A:\\X.TAR.GZ", "A:\\", "X", ".TAR.GZ"},
        {"A:\\DIR.D\\", "A:\\DIR.D\\", "", ""},
        {"A:\\*.*", "A:\\", "*", ".*"},
    };
    for (const Case& c : cases) {
        const SplitSpec split = split_spec(c.spec);
        EXPECT_EQ(split.directory, c.directory) << c.spec;
        EXPECT_EQ(split.name, c.name) << c.spec;
        EXPECT_EQ(split.extension, c.extension) << c.spec;
    }
}

// COPY counts the path it makes; EXTRACT the destination and the archive's
// name part only. Made one, either would pass over what it installs today.
TEST(PathText, CopyAndExtractMeasureTheirLimitsDifferently) {
    const std::string destination(75, 'D');
    EXPECT_TRUE(copy_path_fits(destination, "ABCD"));  // 75 + 1 + 4
    EXPECT_FALSE(copy_path_fits(destination, "ABCDE"));
    EXPECT_TRUE(extract_path_fits(destination, "ABCDE"));  // 75 + 5
    EXPECT_FALSE(extract_path_fits(destination, "ABCDEF"));
}

}  // namespace
