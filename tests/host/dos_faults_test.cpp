// The fault-injection seam and the error codes: INSTALL_FAULT's grammar,
// the n-th operation failing with the planned code, and errno mapping.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_faults.h"
#include "host/dos_files.h"
#include "host/dos_search.h"
#include "tests/host/dos_fixture.h"

namespace {

// Checks how host errors turn into DOS codes and how planned failures are injected into the dos_
// calls. The first two tests call the errno mapping and the plan parser directly; the others run
// on a fixture with its drives already mounted. There a plan comes in through dos_set_faults or
// the INSTALL_FAULT variable, and ordinary file calls run against it. The order of those calls
// matters, since each may count towards the planned operation, and a new plan starts the counts
// again.
TEST(DosErrors, HostErrorsMapToTheCodesDosGives) {
    const std::pair<int, int> cases[] = {
        {0, dos_ok},
        {ENOENT, dos_file_not_found},
        {ENOTDIR, dos_path_not_found},
        {ELOOP, dos_path_not_found},
        {EMFILE, dos_too_many_open_files},
        {ENFILE, dos_too_many_open_files},
        {EACCES, dos_access_denied},
        {EPERM, dos_access_denied},
        {EEXIST, dos_access_denied},
        {EISDIR, dos_access_denied},
        {ENOTEMPTY, dos_access_denied},
        {EBADF, dos_invalid_handle},
        {EXDEV, dos_not_same_device},
        {ENOSPC, dos_disk_full},
        {EDQUOT, dos_disk_full},
        {EFBIG, dos_disk_full},
        {EROFS, dos_write_protected},
        {ENXIO, dos_drive_not_ready},
        {EIO, dos_data_error},
        {EPROTO, dos_general_failure},
    };
    for (const auto& [host_errno, code] : cases) {
        SCOPED_TRACE(host_errno);
        EXPECT_EQ(dos_error_from_errno(host_errno), code);
    }
    EXPECT_EQ(dos_error_name(dos_disk_full), "disk write error");
    EXPECT_EQ(dos_error_name(dos_write_protected), "disk write-protected");
    // A code with no text of its own still gets a printable name, built from its number.
    EXPECT_EQ(dos_error_name(77), "error 77");
}

TEST(DosFaultGrammar, ParsesItemsAndRefusesMalformedOnes) {
    std::string problem;
    // An item reads operation:count:code, and a plus after the count makes it sticky. So
    // create:1+:150 fails the first create and those after it with 150.
    auto faults = parse_dos_faults("write:3:101,create:1+:150,any:12:152", problem);
    ASSERT_TRUE(faults.has_value()) << problem;
    ASSERT_EQ(faults->size(), 3u);
    EXPECT_EQ((*faults)[0].op, DosFaultOp::write);
    EXPECT_EQ((*faults)[0].nth, 3);
    EXPECT_EQ((*faults)[0].code, 101);
    EXPECT_FALSE((*faults)[0].sticky);
    EXPECT_EQ((*faults)[1].op, DosFaultOp::create);
    EXPECT_TRUE((*faults)[1].sticky);
    EXPECT_EQ((*faults)[2].op, DosFaultOp::any);
    EXPECT_EQ((*faults)[2].nth, 12);

    // Counts start at 1, so 0 and -1 are refused, as are the codes 0 and 256. One bad item spoils
    // the whole list: the trailing comma in "write:3:101," leaves an empty second item.
    for (const char* bad :
         {"", "write", "write:3", "write:0:101", "write:3:0", "write:3:256", "flush:1:5",
          "write:x:101", "write:3:101,", "write:-1:5", "write:3:101:7"}) {
        SCOPED_TRACE(bad);
        // Cleared on each round, so that a message from the item before cannot satisfy the check
        // below.
        problem.clear();
        EXPECT_FALSE(parse_dos_faults(bad, problem).has_value());
        EXPECT_FALSE(problem.empty());
    }
}

class DosFaultSeam : public DosFixture {
  protected:
    void SetUp() override {
        DosFixture::SetUp();
        standard_machine();
    }
};

TEST_F(DosFaultSeam, TheNthOperationOfAKindFailsOnce) {
    DosFile file;
    ASSERT_EQ(dos_create("C:\\OUT.BIN", file), dos_ok);
    dos_set_faults({{DosFaultOp::write, 2, dos_disk_full, false}});
    std::size_t written = 99;
    const char data[] = "abcd";
    EXPECT_EQ(dos_write(file, data, 4, written), dos_ok);
    // The failed write neither stores bytes nor moves the position, so the first and third writes
    // join up as abcdabcd.
    EXPECT_EQ(dos_write(file, data, 4, written), dos_disk_full);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(dos_write(file, data, 4, written), dos_ok);
    dos_close(file);
    EXPECT_EQ(read_host("c/OUT.BIN"), "abcdabcd");

    // Other kinds do not count towards a write fault.
    dos_set_faults({{DosFaultOp::write, 1, dos_write_protected, false}});
    EXPECT_EQ(dos_mkdir("C:\\DIR"), dos_ok);
    EXPECT_EQ(dos_open("C:\\OUT.BIN", DosAccess::read_write, file), dos_ok);
    EXPECT_EQ(dos_write(file, data, 1, written), dos_write_protected);
    dos_close(file);
}

TEST_F(DosFaultSeam, StickyAndAnyFaults) {
    make_file("c/in.txt", "abc");
    // Sticky from the second read on: the first read succeeds, the second and third both fail.
    dos_set_faults({{DosFaultOp::read, 2, dos_data_error, true}});
    DosFile file;
    ASSERT_EQ(dos_open("C:\\IN.TXT", DosAccess::read_only, file), dos_ok);
    char byte;
    std::size_t got;
    EXPECT_EQ(dos_read(file, &byte, 1, got), dos_ok);
    EXPECT_EQ(dos_read(file, &byte, 1, got), dos_data_error);
    EXPECT_EQ(dos_read(file, &byte, 1, got), dos_data_error);
    dos_close(file);

    // "any" counts every operation: open, create, mkdir, find, delete.
    dos_set_faults({{DosFaultOp::any, 4, dos_drive_not_ready, false}});
    EXPECT_EQ(dos_open("C:\\IN.TXT", DosAccess::read_only, file), dos_ok);
    // Closing is not counted. If it were, the second close would be operation four and the search
    // below would succeed.
    dos_close(file);
    EXPECT_EQ(dos_create("C:\\NEW.TXT", file), dos_ok);
    dos_close(file);
    EXPECT_EQ(dos_mkdir("C:\\D1"), dos_ok);
    DosFindState state;
    DosFindEntry entry;
    // Fourth after the open, the create and the mkdir. The fault is not sticky, so the delete that
    // follows goes through.
    EXPECT_EQ(dos_find_first("C:\\*.*", 0, state, entry), dos_drive_not_ready);
    EXPECT_EQ(dos_delete("C:\\NEW.TXT"), dos_ok);

    dos_set_faults({});
    EXPECT_EQ(dos_mkdir("C:\\D2"), dos_ok);
}

// The summary tells a sweep whether its fault came and how far the run got.
TEST_F(DosFaultSeam, SummaryCountsOperationsAndTakenFaults) {
    EXPECT_EQ(dos_fault_summary(), "");
    dos_set_faults({{DosFaultOp::dir, 2, dos_write_protected, false}});
    EXPECT_EQ(dos_mkdir("C:\\D1"), dos_ok);
    DosFile file;
    EXPECT_EQ(dos_create("C:\\A.TXT", file), dos_ok);
    dos_close(file);
    // The create in between has its own tally, so this is directory operation two. A failed
    // operation is counted as well, hence "dir 2" in the summary.
    EXPECT_EQ(dos_mkdir("C:\\D2"), dos_write_protected);
    EXPECT_EQ(dos_fault_summary(),
              "INSTALL_FAULT: 1 fault taken; operations: read 0, write 0, create 1, open 0, dir 2");

    // A new plan clears both the tallies and the faults taken, so only the mkdir below shows up.
    // The fifth write never comes and the fault stays untaken.
    dos_set_faults({{DosFaultOp::write, 5, dos_disk_full, true}});
    EXPECT_EQ(dos_mkdir("C:\\D3"), dos_ok);
    EXPECT_EQ(
        dos_fault_summary(),
        "INSTALL_FAULT: 0 faults taken; operations: read 0, write 0, create 0, open 0, dir 1");
}

TEST_F(DosFaultSeam, EnvironmentPlansFaults) {
    make_dir("c");
    // Each item counts its own kind: the first directory operation fails with 15 and the second
    // create with 150, whatever order the two kinds come in.
    DosConfig config =
        configure({{"INSTALL_DRIVE_C", host("c")}, {"INSTALL_FAULT", "create:2:150,dir:1:15"}});
    EXPECT_TRUE(config.warnings.empty());
    DosFile file;
    EXPECT_EQ(dos_mkdir("C:\\X"), dos_invalid_drive);
    EXPECT_EQ(dos_create("C:\\A.TXT", file), dos_ok);
    dos_close(file);
    EXPECT_EQ(dos_create("C:\\B.TXT", file), dos_write_protected);
    // A failed create leaves the handle closed, so the caller has nothing to close.
    EXPECT_FALSE(file.is_open());
    EXPECT_EQ(dos_chdir("C:\\"), dos_ok);

    // A plan that does not parse is dropped with a warning that names the variable. The machine
    // still starts, without faults.
    config = configure({{"INSTALL_DRIVE_C", host("c")}, {"INSTALL_FAULT", "write:often:101"}});
    ASSERT_EQ(config.warnings.size(), 1u);
    EXPECT_NE(config.warnings[0].find("INSTALL_FAULT"), std::string::npos);
    EXPECT_EQ(dos_mkdir("C:\\Y"), dos_ok);
}

}  // namespace
