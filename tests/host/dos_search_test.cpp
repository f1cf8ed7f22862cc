// Find first / find next on the emulated drives: wildcards, attribute
// filtering, the volume label in its 8.3 form, and the codes at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include <sys/stat.h>

#include "host/dir_search.h"
#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_search.h"
#include "tests/host/dos_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs searches over real files in a temporary host tree and compares what the emulated drives
// report. Tests lay out files, configure the drives and pass a DOS pattern with an attribute mask
// to find_all, which drives dos_find_first and dos_find_next over one shared state until the
// entries run out. Results are flattened to text such as "one.txt/32", so name and attributes are
// compared together. find_set wraps find_all where the order of entries does not matter.
class DosSearch : public DosFixture {
  protected:
    // Every entry of one search, as "name/attributes" in the order found.
    std::vector<std::string> find_all(const std::string& path, unsigned attributes,
                                      int* first_code = nullptr) {
        std::vector<std::string> found;
        DosFindState state;
        DosFindEntry entry;
        int code = dos_find_first(path, attributes, state, entry);
        // Stored before the early return, so that callers can tell an empty directory from a bad
        // path or drive.
        if (first_code) *first_code = code;
        if (code != dos_ok) return found;
        // dos_find_first has already filled in the first entry, so each round records before it
        // asks for the next.
        while (code == dos_ok) {
            found.push_back(entry.name + "/" + std::to_string(entry.attributes));
            code = dos_find_next(state, entry);
        }
        EXPECT_EQ(code, dos_no_more_files);
        // A finished search keeps giving the same code when it is asked again.
        EXPECT_EQ(dos_find_next(state, entry), dos_no_more_files);
        return found;
    }

    std::set<std::string> find_set(const std::string& path, unsigned attributes) {
        std::vector<std::string> found = find_all(path, attributes);
        return {found.begin(), found.end()};
    }
};

TEST_F(DosSearch, AttributesChooseWhichEntriesAreFound) {
    make_dir("c");
    configure({{"INSTALL_DRIVE_C", host("c")}});
    make_file("c/Tmp/a.txt");
    make_file("c/Tmp/B.TXT");
    make_file("c/Tmp/ro.txt");
    // Taking away the owner's write permission is what makes the file read-only to DOS.
    fs::permissions(host("c/Tmp/ro.txt"), fs::perms::owner_write, fs::perm_options::remove);
    make_file("c/Tmp/.hidden");
    make_file("c/Tmp/notes.doc");
    make_dir("c/Tmp/sub.txt");
    // A pipe is neither a plain file nor a directory; the drive shows it with the system
    // attribute.
    ASSERT_EQ(mkfifo(host("c/Tmp/pipe").c_str(), 0644), 0);

    const std::string a = "a.txt/" + std::to_string(attr_archive);
    const std::string b = "B.TXT/" + std::to_string(attr_archive);
    const std::string ro = "ro.txt/" + std::to_string(attr_archive | attr_read_only);
    const std::string doc = "notes.doc/" + std::to_string(attr_archive);
    const std::string hidden = ".hidden/" + std::to_string(attr_archive | attr_hidden);
    const std::string dir = "sub.txt/" + std::to_string(attr_directory);
    const std::string pipe = "pipe/" + std::to_string(attr_system);
    struct Case {
        const char* path;
        unsigned attributes;
        std::set<std::string> expected;
    };
    // Archive and read-only files match even with a mask of 0, while hidden, system and directory
    // entries need their bit in the mask. Patterns ignore case, but the names come back as the
    // host spells them. "?.TXT" takes one-letter names, so it finds "a.txt" and "B.TXT" but not
    // "ro.txt".
    const Case cases[] = {
        {"C:\\TMP\\*.*", 0, {a, b, ro, doc}},
        {"C:\\tmp\\*.TXT", 0, {a, b, ro}},
        {"C:\\TMP\\*.TXT", attr_directory, {a, b, ro, dir}},
        {"C:\\TMP\\?.TXT", 0, {a, b}},
        {"C:\\TMP\\*.*", attr_hidden, {a, b, ro, doc, hidden}},
        {"C:\\TMP\\*.*", attr_system, {a, b, ro, doc, pipe}},
        // "Every attribute": never "." or "..", never the volume label.
        {"C:\\TMP\\*.*", 0x3F, {a, b, ro, doc, hidden, dir, pipe}},
        {"C:\\TMP\\b.txt", 0, {b}},
        {"C:\\TMP", attr_directory, {"Tmp/" + std::to_string(attr_directory)}},
        {"C:\\TMP", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.attributes));
        EXPECT_EQ(find_set(c.path, c.attributes), c.expected);
    }
}

// A search offers only what the drive's other calls can reach: links that
// lead out or nowhere and names no DOS path can give are no matches, while
// a link inside the drive shows what it leads to.
TEST_F(DosSearch, EntriesTheDriveRefusesDoNotMatch) {
    make_dir("c");
    configure({{"INSTALL_DRIVE_C", host("c")}});
    // This directory lies beside "c" in the tree, so it is outside drive C:.
    make_file("outside/secret.txt", "secret");
    make_file("c/Tmp/plain.txt");
    make_dir("c/Tmp/Sub");
    make_file("c/Tmp/ctl\x01.txt");
    make_file("c/Tmp/back\\slash.txt");
    fs::create_symlink(host("outside/secret.txt"), host("c/Tmp/out.txt"));
    fs::create_directory_symlink(host("outside"), host("c/Tmp/outdir"));
    fs::create_symlink("none.txt", host("c/Tmp/gone.txt"));
    // The relative target is resolved from the link's own directory, c/Tmp, so this link stays
    // inside the drive.
    fs::create_symlink("plain.txt", host("c/Tmp/alias.txt"));
    fs::create_directory_symlink("Sub", host("c/Tmp/subalias"));
    const std::string file = std::to_string(attr_archive), dir = std::to_string(attr_directory);
    EXPECT_EQ(find_set("C:\\TMP\\*.*", 0x3F),
              (std::set<std::string>{"plain.txt/" + file, "alias.txt/" + file, "Sub/" + dir,
                                     "subalias/" + dir}));
}

TEST_F(DosSearch, RelativePatternsSearchTheDrivesCurrentDirectory) {
    make_dir("c");
    configure({{"INSTALL_DRIVE_C", host("c")}});
    make_file("c/Tmp/one.txt");
    make_file("c/two.txt");
    // The later patterns name C: without a backslash after it, so they start from this directory:
    // "C:*.TXT" looks in Tmp and "C:..\\*.TXT" in the root.
    ASSERT_EQ(dos_chdir("C:\\TMP"), dos_ok);
    EXPECT_EQ(find_set("C:*.TXT", 0), (std::set<std::string>{"one.txt/32"}));
    EXPECT_EQ(find_set("C:..\\*.TXT", 0), (std::set<std::string>{"two.txt/32"}));
}

TEST_F(DosSearch, NothingFoundAndBadDirectoriesGiveTheirCodes) {
    make_dir("c/Empty");
    configure({{"INSTALL_DRIVE_C", host("c")}});
    int code = 0;
    EXPECT_TRUE(find_all("C:\\EMPTY\\*.*", 0x3F, &code).empty());
    EXPECT_EQ(code, dos_no_more_files);
    // A path that ends in a separator names an existing directory but no pattern, which counts as
    // nothing found and not as a bad path.
    EXPECT_TRUE(find_all("C:\\EMPTY\\", 0, &code).empty());
    EXPECT_EQ(code, dos_no_more_files);
    find_all("C:\\MISSING\\*.*", 0, &code);
    EXPECT_EQ(code, dos_path_not_found);
    // Going above the root of a drive is a path error.
    find_all("C:\\..\\*.*", 0, &code);
    EXPECT_EQ(code, dos_path_not_found);
    find_all("R:*.*", 0, &code);
    EXPECT_EQ(code, dos_invalid_drive);
}

TEST_F(DosSearch, VolumeLabelIsFoundAloneInItsDosForm) {
    make_dir("b");
    make_dir("c/Sub");
    make_dir("d");
    make_file("a/file.txt");
    // A label is reported like a file name, with a dot after the eighth character: "INSTALLDISK"
    // becomes "INSTALLD.ISK". The label of C: has 12 characters, so it is first cut to "TWELVE
    // CHAR" and then split into "TWELVE C.HAR".
    configure({{"INSTALL_LABEL_A", "INSTALLDISK"},
               {"INSTALL_DRIVE_B", host("b")},
               {"INSTALL_LABEL_B", "disk1"},
               {"INSTALL_DRIVE_C", host("c")},
               {"INSTALL_LABEL_C", "TWELVE CHARS"},
               {"INSTALL_DRIVE_D", host("d")}});
    const std::string volume = "/" + std::to_string(attr_volume);
    EXPECT_EQ(find_all("A:*.*", attr_volume), std::vector<std::string>{"INSTALLD.ISK" + volume});
    EXPECT_EQ(find_all("B:\\*.*", attr_volume), std::vector<std::string>{"DISK1" + volume});
    // Cut to the 11 characters a label holds; found from any directory.
    EXPECT_EQ(find_all("C:\\SUB\\*.*", attr_volume),
              std::vector<std::string>{"TWELVE C.HAR" + volume});
    EXPECT_TRUE(find_all("D:*.*", attr_volume).empty());
    // The pattern is applied to the label's dotted form, and "INSTALLD.ISK" does not fit "*.TXT".
    EXPECT_TRUE(find_all("A:*.TXT", attr_volume).empty());
    // With another attribute beside the volume bit this is an ordinary search: it finds the file
    // and leaves the label out.
    EXPECT_EQ(find_all("A:*.*", attr_volume | attr_directory),
              std::vector<std::string>{"file.txt/" + std::to_string(attr_archive)});
    // Exactly eight characters leave nothing for an extension, so no dot is added.
    EXPECT_EQ(dos_label_find_name("ABCDEFGH"), "ABCDEFGH");
}

}  // namespace
