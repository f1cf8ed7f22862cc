// Drive resolution of the emulated DOS machine: case-insensitive matching,
// "." and "..", refused escapes (also through symbolic links), per-drive
// current directories, the start drive from the host's current directory,
// mounting by environment, free space.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/statvfs.h>

#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "host/dos_search.h"
#include "tests/host/dos_fixture.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

class DosDrives : public DosFixture {};

struct ResolveCase {
    const char* dos_path;
    int code;
    const char* host;  // relative to the tree; checked when code is dos_ok
    bool exists;
};

TEST_F(DosDrives, ResolvesCaseInsensitivelyInsideTheDrive) {
    standard_machine();
    make_file("c/Qorm/Read_Me.1st");
    make_file("c/Qorm/sub/deep.txt");
    const ResolveCase cases[] = {
        {"C:\\QORM\\READ_ME.1ST", dos_ok, "c/Qorm/Read_Me.1st", true},
        {"c:/qorm/read_me.1st", dos_ok, "c/Qorm/Read_Me.1st", true},
        {"C:\\QORM\\New.Txt", dos_ok, "c/Qorm/New.Txt", false},
        {"C:\\QORM\\SUB\\..\\READ_ME.1ST", dos_ok, "c/Qorm/Read_Me.1st", true},
        {"C:\\.\\QORM\\.\\SUB\\DEEP.TXT", dos_ok, "c/Qorm/sub/deep.txt", true},
        {"C:\\QORM\\SUB\\..", dos_ok, "c/Qorm", true},
        {"C:\\QORM\\", dos_ok, "c/Qorm", true},
        {"C:", dos_ok, "c", true},
        {"C:\\..", dos_path_not_found, "", false},
        {"C:\\QORM\\..\\..\\c\\Qorm", dos_path_not_found, "", false},
        {"C:..\\d", dos_path_not_found, "", false},
        {"C:\\NOPE\\X.TXT", dos_path_not_found, "", false},
        {"C:\\QORM\\READ_ME.1ST\\X", dos_path_not_found, "", false},
        {"C:\\Q*\\READ_ME.1ST", dos_path_not_found, "", false},
        {"C:\\QORM\\*.TXT", dos_file_not_found, "", false},
        {"E:\\X", dos_invalid_drive, "", false},
        {"1:\\X", dos_invalid_drive, "", false},
    };
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.dos_path);
        ResolvedPath resolved;
        ASSERT_EQ(dos_resolve(c.dos_path, resolved), c.code);
        if (c.code != dos_ok) continue;
        EXPECT_EQ(resolved.host_path, host(c.host));
        EXPECT_EQ(resolved.exists, c.exists);
        EXPECT_EQ(resolved.drive, 3);
    }
}

TEST_F(DosDrives, ExactNameWinsOverOtherCases) {
    standard_machine();
    make_dir("c/Data");
    make_dir("c/DATA");
    ResolvedPath resolved;
    ASSERT_EQ(dos_resolve("C:\\Data", resolved), dos_ok);
    EXPECT_EQ(resolved.host_path, host("c/Data"));
    // No exact match: the first name in byte order, whatever readdir says.
    ASSERT_EQ(dos_resolve("C:\\data", resolved), dos_ok);
    EXPECT_EQ(resolved.host_path, host("c/DATA"));
}

// The walk reads links itself: a target is taken name by name from the
// link's own directory, ".." going back the way the host would, and an
// absolute one only when it begins with the root's own components.
class DosDriveLinks : public DosDrives {
  protected:
    void SetUp() override {
        DosDrives::SetUp();
        standard_machine();
        make_file("outside/secret.txt", "secret");
        make_file("c2/sibling.txt", "sibling");
        make_file("c/Qorm/inside.txt", "inside");
        make_file("c/B/sib.txt", "host parent");
        make_file("c/A/sib.txt", "dos parent");
        make_dir("c/B/deep");
        link(host("outside"), "c/out");
        link("../../outside", "c/Qorm/up");
        link(host("c2"), "c/sib_abs");  // a sibling whose path begins with the root's
        link("../c2", "c/sib_rel");
        link(host("c2/sibling.txt"), "c/sib.txt");
        link(host("outside/secret.txt"), "c/link.txt");
        link(host("outside/planted.txt"), "c/planted");
        link("nothing.txt", "c/dangling");
        link("loop2", "c/loop1");
        link("loop1", "c/loop2");
        link("../c/Qorm", "c/round");  // out of the root and back in
        link(host("c/Qorm"), "c/inner");
        link("Qorm", "c/inner_rel");
        link("inner", "c/chain");
        link("../B/deep", "c/A/lnk");
        link("../sib.txt", "c/B/deep/back");
    }

    void link(const std::string& target, const std::string& at) const {
        fs::create_symlink(target, host(at));
    }

    // Every entry below `relative` with its content, to show that nothing
    // there was made, changed or removed.
    std::string snapshot(const std::string& relative) const {
        std::string all;
        for (const auto& e : fs::recursive_directory_iterator(host(relative)))
            all +=
                e.path().string() + "=" + (e.is_regular_file() ? read_file(e.path()) : "") + "\n";
        return all;
    }
};

TEST_F(DosDriveLinks, LinksAreTakenOnlyWhileTheyStayInsideTheDrive) {
    struct Case {
        const char* dos_path;
        int code;
        const char* content;  // read through the drive when code is dos_ok
    };
    const Case cases[] = {
        {"C:\\OUT\\SECRET.TXT", dos_path_not_found, ""},
        {"C:\\QORM\\UP\\SECRET.TXT", dos_path_not_found, ""},
        {"C:\\SIB_ABS\\SIBLING.TXT", dos_path_not_found, ""},
        {"C:\\SIB_REL\\SIBLING.TXT", dos_path_not_found, ""},
        {"C:\\SIB.TXT", dos_path_not_found, ""},
        {"C:\\LINK.TXT", dos_path_not_found, ""},
        {"C:\\PLANTED", dos_path_not_found, ""},
        {"C:\\DANGLING", dos_path_not_found, ""},
        {"C:\\LOOP1", dos_path_not_found, ""},
        {"C:\\LOOP1\\X.TXT", dos_path_not_found, ""},
        {"C:\\ROUND\\INSIDE.TXT", dos_path_not_found, ""},
        {"C:\\INNER\\INSIDE.TXT", dos_ok, "inside"},
        {"C:\\INNER_REL\\INSIDE.TXT", dos_ok, "inside"},
        {"C:\\CHAIN\\INSIDE.TXT", dos_ok, "inside"},
        {"C:\\A\\LNK\\BACK", dos_ok, "host parent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dos_path);
        ResolvedPath resolved;
        EXPECT_EQ(dos_resolve(c.dos_path, resolved), c.code);
        DosFile file;
        int opened = dos_open(c.dos_path, DosAccess::read_only, file);
        EXPECT_EQ(opened, c.code);
        if (opened != dos_ok) continue;
        char buffer[64];
        std::size_t got = 0;
        ASSERT_EQ(dos_read(file, buffer, sizeof buffer, got), dos_ok);
        EXPECT_EQ(std::string(buffer, got), c.content);
        dos_close(file);
    }
    // A link that stays inside is a directory like any other, under its
    // own name.
    ASSERT_EQ(dos_chdir("C:\\CHAIN"), dos_ok);
    EXPECT_EQ(dos_host_path("C:INSIDE.TXT"), host("c/chain/inside.txt"));
}

// A path may pass through 40 links, as on the host; one more ends the walk,
// so a loop of links cannot hold it.
TEST_F(DosDriveLinks, AtMostFortyLinksInOnePath) {
    for (int i = 0; i < 40; ++i) link("l" + std::to_string(i + 1), "c/l" + std::to_string(i));
    link("Qorm", "c/l40");
    ResolvedPath resolved;
    EXPECT_EQ(dos_resolve("C:\\L1\\INSIDE.TXT", resolved), dos_ok);
    EXPECT_TRUE(resolved.exists);
    EXPECT_EQ(dos_resolve("C:\\L0\\INSIDE.TXT", resolved), dos_path_not_found);
    EXPECT_EQ(dos_resolve("C:\\L0", resolved), dos_path_not_found);
}

TEST_F(DosDriveLinks, NoCallReachesThroughARefusedLink) {
    const std::string outside = snapshot("outside"), sibling = snapshot("c2");
    for (const char* dir : {"C:\\OUT", "C:\\QORM\\UP", "C:\\SIB_ABS", "C:\\SIB_REL", "C:\\LOOP1"}) {
        SCOPED_TRACE(dir);
        const std::string d = dir;
        DosFile file;
        EXPECT_EQ(dos_chdir(d), dos_path_not_found);
        EXPECT_EQ(dos_create(d + "\\NEW.TXT", file), dos_path_not_found);
        EXPECT_EQ(dos_create(d + "\\SIBLING.TXT", file), dos_path_not_found);
        EXPECT_EQ(dos_create_new(d + "\\NEW.TXT", file), dos_path_not_found);
        std::string temp;
        EXPECT_EQ(dos_create_temp(d, file, temp), dos_path_not_found);
        EXPECT_EQ(dos_mkdir(d + "\\NEW"), dos_path_not_found);
        EXPECT_EQ(dos_delete(d + "\\SECRET.TXT"), dos_path_not_found);
        EXPECT_EQ(dos_delete(d + "\\SIBLING.TXT"), dos_path_not_found);
        EXPECT_EQ(dos_rename("C:\\QORM\\INSIDE.TXT", d + "\\MOVED.TXT"), dos_path_not_found);
        DosFindState search;
        DosFindEntry entry;
        EXPECT_EQ(dos_find_first(d + "\\*.*", 0x3F, search, entry), dos_path_not_found);
    }
    // The links to files: never written or emptied, and a delete takes
    // nothing (not even the link, which DOS cannot name).
    DosFile file;
    EXPECT_EQ(dos_create("C:\\SIB.TXT", file), dos_path_not_found);
    EXPECT_EQ(dos_create("C:\\LINK.TXT", file), dos_path_not_found);
    EXPECT_EQ(dos_create("C:\\PLANTED", file), dos_path_not_found);
    EXPECT_EQ(dos_open("C:\\LINK.TXT", DosAccess::read_write, file), dos_path_not_found);
    EXPECT_EQ(dos_set_attributes("C:\\LINK.TXT", attr_read_only), dos_path_not_found);
    EXPECT_EQ(dos_delete("C:\\LINK.TXT"), dos_path_not_found);
    EXPECT_TRUE(fs::is_symlink(host("c/link.txt")));
    EXPECT_EQ(snapshot("outside"), outside);
    EXPECT_EQ(snapshot("c2"), sibling);
    EXPECT_EQ(dos_current_path(), "A:\\");
}

// An absolute target may name the root as the drive was configured, even
// when that is a link to the real directory.
TEST_F(DosDrives, AbsoluteLinkTargetsMayNameTheRootAsConfigured) {
    make_file("real/Qorm/inside.txt", "inside");
    fs::create_directory_symlink(host("real"), host("alias"));
    fs::create_directory_symlink(host("alias/Qorm"), host("real/by_alias"));
    fs::create_directory_symlink(host("real/Qorm"), host("real/by_real"));
    configure({{"INSTALL_DRIVE_C", host("alias")}});
    ResolvedPath resolved;
    EXPECT_EQ(dos_resolve("C:\\BY_ALIAS\\INSIDE.TXT", resolved), dos_ok);
    EXPECT_TRUE(resolved.exists);
    EXPECT_EQ(dos_resolve("C:\\BY_REAL\\INSIDE.TXT", resolved), dos_ok);
    EXPECT_TRUE(resolved.exists);
}

TEST_F(DosDrives, EveryDriveKeepsItsOwnCurrentDirectory) {
    standard_machine();
    make_file("c/Qorm/sub/deep.txt");
    make_file("c/Qorm/top.txt");
    make_dir("d/Work");
    ASSERT_EQ(dos_current_drive(), 1);

    ASSERT_EQ(dos_chdir("C:\\qorm\\SUB"), dos_ok);
    ASSERT_EQ(dos_chdir("d:work"), dos_ok);
    EXPECT_EQ(dos_current_drive(), 1);  // chdir never changes the drive
    std::string dir;
    ASSERT_EQ(dos_get_current_directory(3, dir), dos_ok);
    EXPECT_EQ(dir, "Qorm\\sub");  // names as the host holds them
    ASSERT_EQ(dos_get_current_directory(4, dir), dos_ok);
    EXPECT_EQ(dir, "Work");
    ASSERT_EQ(dos_get_current_directory(1, dir), dos_ok);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(dos_current_path(), "A:\\");

    EXPECT_EQ(dos_host_path("C:DEEP.TXT"), host("c/Qorm/sub/deep.txt"));
    ASSERT_EQ(dos_select_drive(3), dos_ok);
    EXPECT_EQ(dos_current_path(), "C:\\Qorm\\sub");
    EXPECT_EQ(dos_host_path("..\\TOP.TXT"), host("c/Qorm/top.txt"));
    EXPECT_EQ(dos_host_path("\\"), host("c"));

    // Failed changes leave everything where it was.
    EXPECT_EQ(dos_chdir("C:\\QORM\\TOP.TXT"), dos_path_not_found);
    EXPECT_EQ(dos_chdir("C:\\MISSING"), dos_path_not_found);
    EXPECT_EQ(dos_chdir("Q:\\"), dos_invalid_drive);
    EXPECT_EQ(dos_select_drive(5), dos_invalid_drive);
    EXPECT_EQ(dos_select_drive(27), dos_invalid_drive);
    EXPECT_EQ(dos_current_path(), "C:\\Qorm\\sub");

    // A current directory removed behind the machine's back is not found.
    fs::remove_all(host("c/Qorm/sub"));
    ResolvedPath resolved;
    EXPECT_EQ(dos_resolve("X.TXT", resolved), dos_path_not_found);
    EXPECT_EQ(dos_resolve("\\QORM\\TOP.TXT", resolved), dos_ok);
}

TEST_F(DosDrives, StartDriveIsTheLongestMountHoldingTheHostDirectory) {
    make_dir("c/Qorm/sub");
    struct StartCase {
        const char* cwd;
        const char* path;
    };
    const StartCase cases[] = {
        {"c/Qorm/sub", "D:\\sub"},  // D: is mounted inside C: and wins
        {"c/Qorm", "D:\\"},
        {"c", "C:\\"},
        {"", "A:\\"},  // outside every drive
        {"a", "A:\\"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.cwd);
        configure({{"INSTALL_DRIVE_C", host("c")}, {"INSTALL_DRIVE_D", host("c/Qorm")}}, c.cwd);
        EXPECT_EQ(dos_current_path(), c.path);
    }
    // A drive whose name only begins like the host directory does not hold it.
    make_dir("cc");
    configure({{"INSTALL_DRIVE_C", host("c")}}, "cc");
    EXPECT_EQ(dos_current_path(), "A:\\");
}

TEST_F(DosDrives, DrivesAreMountedAndRemovedByEnvironment) {
    make_dir("e");
    make_dir("work/rel");
    DosConfig config = configure({{"XDG_DATA_HOME", host("xdg")},
                                  {"INSTALL_DRIVE_A", ""},
                                  {"INSTALL_DRIVE_E", "rel"},
                                  {"INSTALL_DRIVE_F", host("missing")}},
                                 "work");
    EXPECT_EQ(dos_select_drive(1), dos_invalid_drive);
    ResolvedPath resolved;
    EXPECT_EQ(dos_resolve("A:\\X", resolved), dos_invalid_drive);

    // The default C: is made when first needed, not before.
    EXPECT_FALSE(fs::exists(host("xdg/qorm/drive_c")));
    ASSERT_EQ(dos_resolve("C:\\X.TXT", resolved), dos_ok);
    EXPECT_EQ(resolved.host_path, host("xdg/qorm/drive_c/X.TXT"));

    EXPECT_EQ(dos_host_path("E:\\"), host("work/rel"));  // relative to the start directory
    EXPECT_EQ(dos_resolve("F:\\X", resolved), dos_drive_not_ready);
    EXPECT_TRUE(config.warnings.empty());
    EXPECT_EQ(config.mount_problem, "INSTALL_DRIVE_F=" + host("missing") + ": no such directory");

    configure({{"HOME", host("home")}});
    EXPECT_EQ(dos_host_path("C:\\"), host("home/.local/share/qorm/drive_c"));
    EXPECT_EQ(dos_host_path("A:\\"), host("a"));
    configure({});  // neither XDG_DATA_HOME nor HOME: no C:
    EXPECT_EQ(dos_resolve("C:\\", resolved), dos_invalid_drive);

    dos_mount(7, host("e"));
    EXPECT_EQ(dos_host_path("G:\\"), host("e"));
    dos_mount(7, "");
    EXPECT_EQ(dos_resolve("G:\\", resolved), dos_invalid_drive);
}

TEST_F(DosDrives, FreeSpaceIsClampedAndCanBeOverridden) {
    make_dir("c");
    make_dir("d");
    make_dir("e");
    DosConfig config = configure({{"INSTALL_DRIVE_C", host("c")},
                                  {"INSTALL_DRIVE_D", host("d")},
                                  {"INSTALL_DRIVE_E", host("e")},
                                  {"INSTALL_FREE_C", "150000"},
                                  {"INSTALL_FREE_D", "99999999999"},
                                  {"INSTALL_FREE_E", "lots"}});
    EXPECT_EQ(dos_free_space(3), 150000);
    EXPECT_EQ(dos_free_space(4), 2147483647);
    ASSERT_EQ(dos_select_drive(3), dos_ok);
    EXPECT_EQ(dos_free_space(0), 150000);
    EXPECT_EQ(dos_free_space(2), -1);  // B: is not mounted
    EXPECT_EQ(dos_free_space(30), -1);
    // E:'s bad override is ignored with a warning: the host's figure,
    // clamped as DOS reports it.
    ASSERT_EQ(config.warnings.size(), 1u);
    EXPECT_NE(config.warnings[0].find("INSTALL_FREE_E"), std::string::npos);
    std::int64_t host_free = dos_free_space(5);
    EXPECT_GE(host_free, 0);
    EXPECT_LE(host_free, 2147483647);
    struct statvfs info;
    ASSERT_EQ(statvfs(host("e").c_str(), &info), 0);
    if (static_cast<long double>(info.f_bavail) * info.f_frsize > 2147483647.0L) {
        EXPECT_EQ(host_free, 2147483647);
    }
}

}  // namespace
