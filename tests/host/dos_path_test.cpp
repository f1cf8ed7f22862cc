// Splitting DOS paths and mapping them to host paths.
#include "host/dos_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks path handling as pure text work, with no drive configured and no file touched. A table of
// SplitCase rows gives a path and the four parts expected from it, and the other tests compare
// converted paths and component lists directly.
struct SplitCase {
    const char* path;
    const char* drive;
    const char* directory;
    const char* name;
    const char* extension;
};

TEST(DosPath, SplitsIntoDriveDirectoryNameAndExtension) {
    // In each row the four parts joined together give the path back: the drive keeps its colon,
    // the directory its last separator and the extension its dot. The last dot starts the
    // extension, so "archive.tar.gz" splits into "archive.tar" and ".gz", yet ".." is a name
    // without one.
    const SplitCase cases[] = {
        {"C:\\INC\\SUB\\STDIO.H", "C:", "\\INC\\SUB\\", "STDIO", ".H"},
        {"c:name.c", "c:", "", "name", ".c"},
        {"src/lib/main.c", "", "src/lib/", "main", ".c"},
        {"mixed\\dirs/x.c", "", "mixed\\dirs/", "x", ".c"},
        {"*.c", "", "", "*", ".c"},
        {"README", "", "", "README", ""},
        {"archive.tar.gz", "", "", "archive.tar", ".gz"},
        {"inc\\", "", "inc\\", "", ""},
        {"../up/..", "", "../up/", "..", ""},
        {"a.very_long_extension", "", "", "a", ".very_long_extension"},
        {"1:x.c", "", "", "1:x", ".c"},  // a drive is a letter
        {"", "", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        DosPath parts = split_dos_path(c.path);
        EXPECT_EQ(parts.drive, c.drive) << c.path;
        EXPECT_EQ(parts.directory, c.directory) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
}

TEST(DosPath, HostPathUsesSlashesAndDropsTheDrive) {
    EXPECT_EQ(host_path("C:\\INC\\STDIO.H"), "/INC/STDIO.H");
    // Without a separator after the drive the result stays relative.
    EXPECT_EQ(host_path("c:x.c"), "x.c");
    EXPECT_EQ(host_path("src\\a/b.c"), "src/a/b.c");
    EXPECT_EQ(host_path("./"), "./");
}

TEST(DosPath, ComponentsAreTheNonEmptyPartsBetweenSeparators) {
    using Parts = std::vector<std::string>;
    // The second argument is a set of separator characters, not a string to be matched whole.
    EXPECT_EQ(split_components("\\QORM\\SUB\\", "\\/"), (Parts{"QORM", "SUB"}));
    EXPECT_EQ(split_components("a//b\\\\c/", "\\/"), (Parts{"a", "b", "c"}));
    EXPECT_EQ(split_components("..\\x", "\\/"), (Parts{"..", "x"}));
    // Host paths split at '/' alone: a backslash is part of a host name.
    EXPECT_EQ(split_components("/srv/a\\b/", "/"), (Parts{"srv", "a\\b"}));
    EXPECT_EQ(split_components("", "/"), Parts{});
    EXPECT_EQ(split_components("///", "/"), Parts{});
}

}  // namespace
