// The screen log: snapshot format, numbering, and the snapshots taken before
// each key and at the end of the run.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/console_writer.h"
#include "host/display_backend.h"
#include "host/headless_backend.h"
#include "host/key_notation.h"
#include "host/keyboard.h"
#include "host/screen_log.h"
#include "host/video_memory.h"
#include "tests/support/test_files.h"

namespace host {
namespace {

// Checks the snapshot text on a prepared screen, then whole logs written by key reads and shutdown
// and read back from a temporary directory. A snapshot is 51 lines: a header, 25 text rows in
// UTF-8 and 25 rows of hex attributes, so in a log, snapshot n starts at index 51 * (n - 1).
// Screen, keyboard and shutdown state are shared by the whole process, which is why the tests
// reset them. utf8_length skips continuation bytes (10xxxxxx), so it counts characters, not bytes.
std::size_t utf8_length(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

TEST(ScreenLogFormat, HeaderTextRowsThenAttributeRows) {
    reset_video_memory();
    reset_console_writer();
    console_set_attribute(0x1F);
    console_goto(1, 1);
    console_write("Hi \xB1\xDB\xDD\xDE");
    console_set_attribute(0xCA);
    console_goto(80, 24);
    console_write("z");

    std::vector<std::string> lines = lines_of(format_screen_snapshot(video_memory(), 7));
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0], "--- screen 7 ---");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(utf8_length(lines[row]), 80u) << row;
    // The four code page bytes become block characters of three UTF-8 bytes each: 3 + 4 * 3 = 15
    // bytes.
    EXPECT_EQ(lines[1].substr(0, 15), "Hi \u2592\u2588\u258C\u2590");
    EXPECT_EQ(lines[1].back(), ' ');  // blanks are kept
    EXPECT_EQ(lines[24].back(), 'z');
    for (int row = 26; row <= 50; ++row) EXPECT_EQ(lines[row].size(), 160u) << row;
    // Two hex digits per cell: seven cells were written in 1F, and the eighth still has the grey
    // 07.
    EXPECT_EQ(lines[26].substr(0, 16), "1F1F1F1F1F1F1F07");
    // Attributes of screen row 24 are at 25 + 24 = 49; offset 156 is column 79, the last blank
    // before the 'z'.
    EXPECT_EQ(lines[49].substr(156), "07CA");
    std::string grey_row;
    for (int column = 1; column <= 80; ++column) grey_row += "07";
    EXPECT_EQ(lines[50], grey_row);
}

class ScreenLogRun : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_video_memory();
        reset_console_writer();
        reset_host_shutdown();
    }
    // The test's backend is a local that no longer exists here, so the pointer to it has to be
    // cleared.
    void TearDown() override {
        screen_log_close();
        set_display_backend(nullptr);
        reset_keyboard();
        reset_host_shutdown();
    }
    std::string log_text() const { return read_file(path_); }
    TempDir directory_{"screenlog"};
    // Initialised from directory_, so it has to be declared after it.
    std::string path_ = directory_.file("screens.log");
};

TEST_F(ScreenLogRun, OneSnapshotBeforeEachKeyAndOneAtTheEnd) {
    std::string error;
    ASSERT_TRUE(screen_log_open(path_, error)) << error;
    // Two keys but three bytes to read, as <Up> takes two reads.
    HeadlessBackend backend(parse_key_notation("a<Up>").keys);
    set_display_backend(&backend);
    console_write("one");
    read_key_byte();
    console_write("two");
    read_key_byte();
    read_key_byte();  // the scan code of <Up>: no new key, no snapshot
    host_shutdown();
    host_shutdown();  // only the first call acts

    std::vector<std::string> lines = lines_of(log_text());
    ASSERT_EQ(lines.size(), 3u * 51u);
    EXPECT_EQ(lines[0], "--- screen 1 ---");
    EXPECT_EQ(lines[1].substr(0, 6), "one   ");
    EXPECT_EQ(lines[51], "--- screen 2 ---");
    EXPECT_EQ(lines[52].substr(0, 6), "onetwo");
    EXPECT_EQ(lines[102], "--- screen 3 ---");
}

TEST_F(ScreenLogRun, RunningOutOfKeysStillLogsTheEnd) {
    std::string error;
    ASSERT_TRUE(screen_log_open(path_, error)) << error;
    HeadlessBackend backend({});
    set_display_backend(&backend);
    console_write("last words");
    // The read runs in a child process, so its snapshots reach this one only through the file.
    EXPECT_EXIT(read_key_byte(), ::testing::ExitedWithCode(3), "install: no more keys");
    std::vector<std::string> lines = lines_of(log_text());
    ASSERT_EQ(lines.size(), 2u * 51u);  // before the key, and the end of the run
    EXPECT_EQ(lines[51], "--- screen 2 ---");
    EXPECT_EQ(lines[52].substr(0, 10), "last words");
}

TEST_F(ScreenLogRun, AnUnwritableLogIsReported) {
    std::string error;
    EXPECT_FALSE(screen_log_open(directory_.file("missing/x.log"), error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

}  // namespace
}  // namespace host
