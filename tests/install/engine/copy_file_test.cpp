// Tests of copy_file: contents, date, time and permission bits of a copy,
// the overwrite question, and failures that must neither pass in silence nor
// leave a half-written destination.
#include "install/engine/copy_file.h"

#include <sys/stat.h>

#include "host/dos_errors.h"
#include "tests/install/extract/install_fixture.h"

namespace {

class CopyFile : public InstallFixture {
  protected:
    std::string big() const {
        std::string s;
        for (int i = 0; i < 3000; ++i) s += "line " + std::to_string(i) + "\r\n";
        return s;  // about 30 kB: many 2048-byte blocks
    }
};

TEST_F(CopyFile, CopiesContentDateTimeAndPermissions) {
    write("a/PROG", big());
    ::chmod(host("a/PROG").c_str(), 0751);
    auto when = std::filesystem::last_write_time(host("a/PROG")) - std::chrono::hours(24 * 90);
    std::filesystem::last_write_time(host("a/PROG"), when);
    std::filesystem::create_directory(host("c/D"));
    EXPECT_EQ(copy_file("A:\\PROG", "C:\\\\D\\\\PROG", true), CopyOutcome::copied);
    EXPECT_EQ(read("c/D/PROG"), big());
    EXPECT_EQ(std::filesystem::last_write_time(host("c/D/PROG")), when);
    struct stat st;
    ASSERT_EQ(::stat(host("c/D/PROG").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0751u);
    EXPECT_EQ(names_in("c/D"), std::vector<std::string>{"PROG"});  // no temporary left
    EXPECT_TRUE(backend->screens.empty());

    // A read-only source gives a copy its owner can write, so that copying
    // over it again is not refused.
    write("a/RO.TXT", "first");
    ::chmod(host("a/RO.TXT").c_str(), 0444);
    EXPECT_EQ(copy_file("A:\\RO.TXT", "C:\\D\\RO.TXT", true), CopyOutcome::copied);
    ASSERT_EQ(::stat(host("c/D/RO.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ::chmod(host("a/RO.TXT").c_str(), 0644);
    write("a/RO.TXT", "second");
    keys("y");
    EXPECT_EQ(copy_file("A:\\RO.TXT", "C:\\D\\RO.TXT", true), CopyOutcome::copied);
    EXPECT_EQ(read("c/D/RO.TXT"), "second");
}

TEST_F(CopyFile, AsksBeforeReplacingAnExistingFile) {
    write("a/F", "new");
    struct Case {
        const char* key;
        bool ask;
        CopyOutcome outcome;
        const char* contents;
        size_t questions;
    } cases[] = {
        {"n", true, CopyOutcome::declined, "old", 1},
        {"Y", true, CopyOutcome::copied, "new", 1},
        {"", false, CopyOutcome::copied, "new", 0},
    };
    for (const Case& c : cases) {
        write("c/F", "old");
        keys(c.key);
        EXPECT_EQ(copy_file("A:\\F", "C:\\F", c.ask), c.outcome) << c.key;
        EXPECT_EQ(read("c/F"), c.contents) << c.key;
        ASSERT_EQ(backend->screens.size(), c.questions) << c.key;
        if (c.questions) {
            EXPECT_NE(dialog_rows()[0].find("File already exists: C:\\F"), std::string::npos);
        }
    }
}

// A drive that is not ready offers Enter to try again; the copy then
// completes from the start.
TEST_F(CopyFile, FailedWriteIsShownAndRetried) {
    write("a/F", big());
    write("c/F", "old");
    keys("<Enter>");
    dos_set_faults({{DosFaultOp::write, 3, dos_drive_not_ready, false}});
    EXPECT_EQ(copy_file("A:\\F", "C:\\F", false), CopyOutcome::copied);
    EXPECT_EQ(read("c/F"), big());
    ASSERT_EQ(backend->screens.size(), 1u);
    EXPECT_NE(dialog_rows()[0].find("Drive is not ready"), std::string::npos) << dialog_rows()[0];
    EXPECT_EQ(names_in("c"), (std::vector<std::string>{"F"}));
}

// A full disk (a short write) and a read error end the installation through
// their dialogs; the destination keeps what it held and no part file stays.
TEST_F(CopyFile, FullDiskOrReadErrorLeavesTheDestinationAsItWas) {
    write("a/F", big());
    struct Case {
        const char* what;
        DosFault fault;
    } cases[] = {
        {"full disk", {DosFaultOp::write, 4, dos_disk_full, true}},
        {"read error", {DosFaultOp::read, 2, dos_data_error, true}},
        {"cannot create", {DosFaultOp::create, 1, dos_access_denied, true}},
    };
    for (const Case& c : cases) {
        write("c/F", "old");
        keys("<Esc>");
        dos_set_faults({c.fault});
        EXPECT_EXIT(copy_file("A:\\F", "C:\\F", false), ::testing::ExitedWithCode(1), "") << c.what;
        dos_set_faults({});
        EXPECT_EQ(read("c/F"), "old") << c.what;
        EXPECT_EQ(names_in("c"), (std::vector<std::string>{"F"})) << c.what;
    }
    // Without the seam: a read-only destination is refused, not silently kept.
    write("c/F", "old");
    ::chmod(host("c/F").c_str(), 0444);
    keys("<Esc>");
    EXPECT_EXIT(copy_file("A:\\F", "C:\\F", false), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(read("c/F"), "old");
}

// A backend that notes what the destination holds each time a dialog
// waits for a key.
class WatchingBackend : public RecordingBackend {
  public:
    WatchingBackend(std::string_view keys, std::filesystem::path watched)
        : RecordingBackend(keys), watched_(std::move(watched)) {}
    bool next_key(std::vector<std::uint8_t>& bytes) override {
        seen.push_back(std::filesystem::exists(watched_) ? read_file(watched_) : "<missing>");
        return RecordingBackend::next_key(bytes);
    }
    std::vector<std::string> seen;

  private:
    std::filesystem::path watched_;
};

// Whichever directory operation of the copy fails, the old destination is
// there while the user is asked, and the retry puts the new one in place.
TEST_F(CopyFile, ReplacingNeverLeavesTheDestinationMissing) {
    write("a/F", "new");
    for (int nth = 1; nth <= 3; ++nth) {
        write("c/F", "old");
        WatchingBackend watching("<Enter>", host("c/F"));
        host::set_display_backend(&watching);
        dos_set_faults({{DosFaultOp::dir, nth, dos_drive_not_ready, false}});
        EXPECT_EQ(copy_file("A:\\F", "C:\\F", false), CopyOutcome::copied) << nth;
        dos_set_faults({});
        host::set_display_backend(backend.get());
        for (const std::string& held : watching.seen) EXPECT_EQ(held, "old") << nth;
        EXPECT_EQ(read("c/F"), "new") << nth;
        EXPECT_EQ(names_in("c"), (std::vector<std::string>{"F"})) << nth;
    }
}

TEST_F(CopyFile, MissingSourceAsksUntilItIsThere) {
    keys("<Enter><Esc>");  // Enter does not end dialog 2
    EXPECT_EXIT(copy_file("A:\\NONE", "C:\\NONE", true), ::testing::ExitedWithCode(1), "");
    EXPECT_FALSE(exists("c/NONE"));
}

// On a machine whose A: and B: share one drive, the letter used owns it.
TEST_F(CopyFile, SelectsTheLogicalDriveOfEachAccess) {
    config.shared_floppy = true;
    config.drives[1].host_root = host("a").string();
    reset_machine();
    write("a/F", big());
    std::filesystem::create_directory(host("c/D"));
    EXPECT_EQ(copy_file("A:\\F", "C:\\D\\F", false), CopyOutcome::copied);
    const std::vector<int>& picks = dos_machine().floppy_selections;
    ASSERT_FALSE(picks.empty());
    for (int p : picks) EXPECT_EQ(p, 1);
    size_t reads = picks.size();
    EXPECT_EQ(copy_file("C:\\D\\F", "B:\\G", false), CopyOutcome::copied);
    EXPECT_GT(picks.size(), reads);
    for (size_t i = reads; i < picks.size(); ++i) EXPECT_EQ(picks[i], 2);
    EXPECT_EQ(read("a/G"), big());

    config.shared_floppy = false;  // no shared drive: the map is left alone
    reset_machine();
    EXPECT_EQ(copy_file("A:\\F", "C:\\D\\H", false), CopyOutcome::copied);
    EXPECT_TRUE(dos_machine().floppy_selections.empty());
}

}  // namespace
