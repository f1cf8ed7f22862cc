// The machine's plain services: DOS version, environment, the logical
// drive map of a one-floppy machine, the BIOS reset flag.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_machine.h"
#include "tests/host/dos_fixture.h"

namespace {

// Builds the emulated machine from small tables of settings and checks the state that results.
// configure() turns a table into a DosConfig and resets the one machine that the dos_ and bios_
// functions share, so a second configure() within a test starts afresh. Settings that cannot be
// used show up as warnings in the returned DosConfig, while their effect is read back from the
// machine.
class DosMachineState : public DosFixture {};

TEST_F(DosMachineState, DosVersionFromEnvironment) {
    struct Case {
        const char* text;  // nullptr: not set
        int major, minor;
        bool warns;
    };
    // The minor version counts in hundredths, so "3.3" means 3.30 and "3.31" means 3.31. Text that
    // is refused falls back to 6.22 with one warning; an unset variable gives 6.22 silently.
    const Case cases[] = {
        {nullptr, 6, 22, false}, {"5.0", 5, 0, false}, {"3.3", 3, 30, false},
        {"3.31", 3, 31, false},  {"7", 7, 0, false},   {"x", 6, 22, true},
        {"6.222", 6, 22, true},  {"6.", 6, 22, true},  {"", 6, 22, true},
        {"0.5", 6, 22, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(unset)");
        std::map<std::string, std::string> env;
        // A null text leaves the name out of the table, which is not the same as the empty string:
        // that one is set, and warns.
        if (c.text) env["INSTALL_DOS_VERSION"] = c.text;
        DosConfig config = configure(env);
        EXPECT_EQ(dos_version().major, c.major);
        EXPECT_EQ(dos_version().minor, c.minor);
        EXPECT_EQ(config.warnings.size(), c.warns ? 1u : 0u);
    }
}

TEST_F(DosMachineState, OnlyASharedFloppyHasALogicalDriveMap) {
    configure({});
    EXPECT_EQ(dos_get_logical_drive_map(1), 0);
    EXPECT_EQ(dos_set_logical_drive_map(2), dos_invalid_drive);
    EXPECT_TRUE(dos_machine().floppy_selections.empty());

    make_dir("other");
    configure({{"INSTALL_SHARED_FLOPPY", "1"}, {"INSTALL_LABEL_A", "DISK1"}});
    EXPECT_EQ(dos_host_path("B:\\"), host("a"));  // B: is the same drive as A:
    EXPECT_EQ(dos_machine().drives[1].label, "DISK1");
    configure({{"INSTALL_SHARED_FLOPPY", "1"}, {"INSTALL_DRIVE_B", host("other")}});
    EXPECT_EQ(dos_host_path("B:\\"), host("other"));
    EXPECT_EQ(dos_get_logical_drive_map(1), 1);
    EXPECT_EQ(dos_get_logical_drive_map(2), 1);
    // Selecting drive 2 makes the map answer 2 until drive 1 is selected again.
    ASSERT_EQ(dos_set_logical_drive_map(2), dos_ok);
    EXPECT_EQ(dos_get_logical_drive_map(1), 2);
    ASSERT_EQ(dos_set_logical_drive_map(1), dos_ok);
    EXPECT_EQ(dos_get_logical_drive_map(3), 0);
    EXPECT_EQ(dos_set_logical_drive_map(3), dos_invalid_drive);
    // Successful selections are recorded in order; the refused drive 3 leaves no entry.
    EXPECT_EQ(dos_machine().floppy_selections, (std::vector<int>{2, 1}));

    DosConfig config = configure({{"INSTALL_SHARED_FLOPPY", "yes"}});
    EXPECT_EQ(config.warnings.size(), 1u);
    EXPECT_EQ(dos_get_logical_drive_map(1), 0);
}

TEST_F(DosMachineState, ResetFlagAndEnvironment) {
    configure({});
    EXPECT_EQ(bios_reset_flag(), 0);
    set_bios_reset_flag(0x1234);
    EXPECT_EQ(bios_reset_flag(), 0x1234);
    configure({});  // a fresh machine forgets it
    EXPECT_EQ(bios_reset_flag(), 0);

    // This value comes from the process environment, not from the table given to configure().
    setenv("COMSPEC", "D:\\DOS\\COMMAND.COM", 1);
    EXPECT_EQ(dos_environment_value("COMSPEC"), "D:\\DOS\\COMMAND.COM");
    unsetenv("COMSPEC");
    EXPECT_EQ(dos_environment_value("COMSPEC"), "");
}

TEST_F(DosMachineState, LabelsAreKeptAsDosStoresThem) {
    DosConfig config = configure({{"INSTALL_LABEL_A", "Install Disk 1"}});
    // The label is put in upper case and cut to 11 characters, here "INSTALL", the space and
    // "DIS".
    EXPECT_EQ(config.drives[0].label, "INSTALL DIS");
}

}  // namespace
