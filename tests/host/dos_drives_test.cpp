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
#include "tests/host/dos_fixture.h"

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

TEST_F(DosDrives, LinksLeadingOutsideTheDriveAreRefused) {
    standard_machine();
    make_file("outside/secret.txt", "secret");
    make_file("c/Qorm/inside.txt", "inside");
    fs::create_directory_symlink(host("outside"), host("c/out"));
    fs::create_symlink(host("outside/secret.txt"), host("c/link.txt"));
    fs::create_symlink(host("outside/planted.txt"), host("c/dangling"));
    fs::create_directory_symlink(host("c/Qorm"), host("c/inner"));
    fs::create_symlink("../outside", host("c/Qorm/up"));

    ResolvedPath resolved;
    EXPECT_EQ(dos_resolve("C:\\OUT\\SECRET.TXT", resolved), dos_path_not_found);
    EXPECT_EQ(dos_resolve("C:\\QORM\\UP\\SECRET.TXT", resolved), dos_path_not_found);
    EXPECT_EQ(dos_resolve("C:\\LINK.TXT", resolved), dos_path_not_found);
    EXPECT_EQ(dos_chdir("C:\\OUT"), dos_path_not_found);

    DosFile file;
    EXPECT_EQ(dos_open("C:\\link.txt", DosAccess::read_only, file), dos_path_not_found);
    EXPECT_EQ(dos_create("C:\\DANGLING", file), dos_path_not_found);
    EXPECT_FALSE(fs::exists(host("outside/planted.txt")));

    // A link that stays inside the drive is an ordinary directory.
    ASSERT_EQ(dos_resolve("C:\\INNER\\INSIDE.TXT", resolved), dos_ok);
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
        {"", "A:\\"},       // outside every drive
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
