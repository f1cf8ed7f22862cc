// Directory search: order, attributes, masks and names as the host holds
// them.
#include "host/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

class DirSearch : public testing::Test {
  protected:
    void make_file(const std::string& name, const std::string& text = "x") {
        write_file(dir_ + name, text);
    }

    // The names in the order the host's directory yields them.
    std::vector<std::string> readdir_order() {
        // Holds everything the host lists, "." and ".." included; the caller filters them out.
        std::vector<std::string> names;
        DIR* dir = opendir(dir_.c_str());
        while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
        closedir(dir);
        return names;
    }

    static std::vector<std::string> names_of(const std::vector<DirEntry>& entries) {
        std::vector<std::string> names;
        for (const DirEntry& entry : entries) names.push_back(entry.name);
        return names;
    }

    // Must stay declared before dir_, whose initializer calls temp_.path(). The slash added there
    // lets the tests append a name directly.
    TempDir temp_{"dir_search"};
    std::string dir_ = temp_.path() + "/";
};

TEST_F(DirSearch, ReportsMatchesInDirectoryOrderWithNamesKeptWhole) {
    for (const char* name : {"b.c", "Main.C", "a_module_with_a_long_name.c", "notes.txt", "c.c"})
        make_file(name);
    // The order of a directory is up to the file system, so the expected list is taken from
    // readdir and not written out or sorted. Main.C belongs in it because masks match without
    // regard to case.
    std::vector<std::string> expected;
    for (const std::string& name : readdir_order())
        if (name != "notes.txt" && name != "." && name != "..") expected.push_back(name);

    EXPECT_EQ(names_of(search_directory(dir_, "*.c", 0)), expected);
    // The result carries the spelling on disk, not that of the mask.
    EXPECT_EQ(names_of(search_directory(dir_, "MAIN.c", 0)), std::vector<std::string>{"Main.C"});
}

TEST_F(DirSearch, AttributesAndTheMask) {
    make_file("plain.c", "12345");
    make_file("locked.c");
    // Without write permission the file is reported as read-only.
    chmod((dir_ + "locked.c").c_str(), 0444);
    make_file(".hidden.c");
    fs::create_directory(dir_ + "sub.c");
    // A pipe is neither a regular file nor a directory; the search reports it as a system entry.
    ASSERT_EQ(mkfifo((dir_ + "pipe.c").c_str(), 0644), 0);

    // Keyed by name, so these checks do not depend on directory order.
    auto attributes = [&](unsigned mask) {
        std::map<std::string, unsigned> seen;
        for (const DirEntry& entry : search_directory(dir_, "*.c", mask))
            seen[entry.name] = entry.attributes;
        return seen;
    };
    // Mask 0 leaves out the hidden file, the directory and the pipe, but not the read-only file:
    // that attribute is reported without having to be asked for.
    std::map<std::string, unsigned> normal_only = attributes(0);
    EXPECT_EQ(normal_only,
              (std::map<std::string, unsigned>{{"plain.c", attr_archive},
                                               {"locked.c", attr_archive | attr_read_only}}));

    // The mask adds to the normal files instead of replacing them, which gives five entries: two
    // normal, one hidden, one directory and one pipe.
    std::map<std::string, unsigned> all = attributes(attr_hidden | attr_system | attr_directory);
    EXPECT_EQ(all[".hidden.c"], attr_archive | attr_hidden);
    EXPECT_EQ(all["sub.c"], attr_directory);
    EXPECT_EQ(all["pipe.c"], attr_system);
    EXPECT_EQ(all.size(), 5u);

    std::vector<DirEntry> plain = search_directory(dir_, "plain.c", 0);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].size, 5u);
    struct stat info {};
    stat((dir_ + "plain.c").c_str(), &info);
    // The time is the host's st_mtime unchanged, in whole seconds.
    EXPECT_EQ(plain[0].modified, info.st_mtime);
}

TEST_F(DirSearch, MissingDirectoryGivesNothing) {
    // Even with every bit of 0xff set in the mask, a path that cannot be listed gives an empty
    // result, whether it is absent or, as below, names a regular file.
    EXPECT_TRUE(search_directory(dir_ + "absent/", "*.*", 0xff).empty());
    make_file("file");
    EXPECT_TRUE(search_directory(dir_ + "file/", "*.*", 0xff).empty());
}

}  // namespace
