// The console writer: wrap, scroll on the last cell, clear, control bytes.
#include <gtest/gtest.h>

#include <string>

#include "host/console_writer.h"
#include "host/keyboard.h"
#include "host/video_memory.h"

namespace host {
namespace {

// Reads the row back from video memory, not from the writer. Columns count from 1, so the result
// is always screen_columns characters long, trailing blanks included, and a cleared row equals 80
// blanks.
std::string row_text(int row) {
    std::string text;
    for (int column = 1; column <= screen_columns; ++column)
        text += static_cast<char>(cell_character(column, row));
    return text;
}

class ConsoleTest : public ::testing::Test {
  protected:
    // The writer's functions work on state that outlives a test, so cells, cursor and attribute
    // are reset before each one.
    void SetUp() override {
        reset_video_memory();
        reset_console_writer();
    }
};

TEST_F(ConsoleTest, WritesWithTheCurrentAttributeAndWrapsAtColumn80) {
    console_set_attribute(0x2E);
    // Cells 78, 79 and 80 take a, b and c; d wraps to column 1 of row 4 and leaves the cursor at
    // column 2.
    console_goto(78, 3);
    console_write("abcd");
    EXPECT_EQ(cell_character(78, 3), 'a');
    EXPECT_EQ(cell_character(80, 3), 'c');
    EXPECT_EQ(cell_character(1, 4), 'd');
    EXPECT_EQ(cell_attribute(1, 4), 0x2E);
    EXPECT_EQ(console_cursor().column, 2);
    EXPECT_EQ(console_cursor().row, 4);
}

TEST_F(ConsoleTest, WritingTheLastCellScrollsTheScreenUp) {
    console_goto(1, 1);
    console_write("first row");
    console_goto(1, 2);
    console_write("second row");
    console_set_attribute(0x1F);
    console_goto(80, 25);
    console_write("!");
    EXPECT_EQ(row_text(1).substr(0, 10), "second row");
    // Written at row 25, the mark moved up with its row: the scroll comes right after the write,
    // not before the next one.
    EXPECT_EQ(cell_character(80, 24), '!');
    EXPECT_EQ(row_text(25), std::string(80, ' '));
    EXPECT_EQ(cell_attribute(1, 25), 0x1F);  // the new row takes the current attribute
    EXPECT_EQ(console_cursor().column, 1);
    EXPECT_EQ(console_cursor().row, 25);
}

TEST_F(ConsoleTest, OffScreenPositionsAreIgnored) {
    console_goto(7, 8);
    // Each pair lies one step beyond a different edge of the 80 by 25 screen; the cursor must stay
    // at 7, 8.
    for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
        console_goto(column, row);
        EXPECT_EQ(console_cursor().column, 7);
        EXPECT_EQ(console_cursor().row, 8);
    }
}

TEST_F(ConsoleTest, ClearScreenFillsWithTheCurrentAttribute) {
    console_write("junk");
    console_set_attribute(0x70);
    // Moved away from the corner so that the check for 1, 1 shows that clearing brings the cursor
    // home.
    console_goto(10, 10);
    console_clear_screen();
    for (int row = 1; row <= 25; ++row) {
        ASSERT_EQ(row_text(row), std::string(80, ' '));
        ASSERT_EQ(cell_attribute(80, row), 0x70);
    }
    EXPECT_EQ(console_cursor().column, 1);
    EXPECT_EQ(console_cursor().row, 1);
}

TEST_F(ConsoleTest, ControlBytesMoveTheCursor) {
    // Only the difference is checked, so bells rung earlier do not matter.
    unsigned long bells = bell_count();
    console_goto(5, 5);
    // Two backspaces go from column 7 to 5 without erasing, so X replaces a and b stays. The
    // return puts Y in column 1, and the line feed keeps column 2, where Z lands on row 6.
    console_write("ab\b\bX\rY\nZ\a");
    EXPECT_EQ(row_text(5).substr(0, 6), "Y   Xb");
    EXPECT_EQ(cell_character(2, 6), 'Z');
    EXPECT_EQ(bell_count(), bells + 1);
    console_goto(1, 25);
    console_write("bottom\n");  // a line feed on the last row scrolls
    EXPECT_EQ(row_text(24).substr(0, 6), "bottom");
    console_goto(1, 3);
    console_new_line();
    EXPECT_EQ(console_cursor().row, 4);
    EXPECT_EQ(console_cursor().column, 1);
}

}  // namespace
}  // namespace host
