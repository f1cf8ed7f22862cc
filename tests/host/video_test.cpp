// Cell layout, attribute packing and the BIOS video services.
#include <gtest/gtest.h>

#include "host/bios_video.h"
#include "host/console_writer.h"
#include "host/video_memory.h"

namespace host {
namespace {

// Checks that the BIOS services and the console writer share one 80 x 25 screen and one cursor,
// often by acting through one and looking through the other. Columns and rows count from 1, and
// each cell is a character byte followed by an attribute byte. Memory, writer and BIOS state
// outlive a test, so the fixture resets all three before each.
class VideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_video_memory();
        reset_console_writer();
        reset_bios_video();
    }
};

TEST_F(VideoTest, CellsLieRowAfterRowCharacterThenAttribute) {
    struct Case {
        int column, row;
        std::size_t offset;
    };
    for (Case c :
         {Case{1, 1, 0}, Case{2, 1, 2}, Case{80, 1, 158}, Case{1, 2, 160}, Case{80, 25, 3998}}) {
        // The offset is ((row - 1) * 80 + column - 1) * 2, so 80,25 gives (1920 + 79) * 2 = 3998.
        EXPECT_EQ(cell_offset(c.column, c.row), c.offset) << c.column << "," << c.row;
        console_set_attribute(0x1E);
        console_goto(c.column, c.row);
        bios_write_at_cursor(0, 'Q', 0x1E, 1);
        EXPECT_EQ(video_memory().bytes[c.offset], 'Q');
        EXPECT_EQ(video_memory().bytes[c.offset + 1], 0x1E);
    }
}

TEST_F(VideoTest, AttributePacking) {
    struct Case {
        std::uint8_t fg, bg, attribute;
    };
    // The low four bits of fg stay, the low three of bg go to bits 4 to 6, and 16 in fg sets bit
    // 7: 30 on 1 is 0x0E + 0x10 + 0x80 = 0x9E. Bit 3 of bg is dropped, so 9 on 9 gives 0x19.
    for (Case c : {Case{7, 0, 0x07}, Case{15, 1, 0x1F}, Case{0, 7, 0x70}, Case{16 + 14, 1, 0x9E},
                   Case{31, 7, 0xFF}, Case{9, 9, 0x19}, Case{15, 15, 0x7F}}) {
        EXPECT_EQ(pack_attribute(c.fg, c.bg), c.attribute) << int(c.fg) << "," << int(c.bg);
    }
}

TEST_F(VideoTest, BothTextSegmentsAddressTheOneScreen) {
    EXPECT_EQ(video_buffer(colour_video_segment), video_memory().bytes.data());
    EXPECT_EQ(video_buffer(mono_video_segment), video_memory().bytes.data());
    EXPECT_EQ(video_buffer(0xA000), nullptr);
}

TEST_F(VideoTest, CursorShapeAndVideoState) {
    EXPECT_TRUE(bios_cursor_visible());
    CursorShape shape = bios_get_cursor_shape(0);
    // Hiding is a flag within the start line, so the end line keeps its 7.
    shape.start_line |= cursor_hidden_bit;
    bios_set_cursor_shape(shape);
    EXPECT_FALSE(bios_cursor_visible());
    EXPECT_EQ(bios_get_cursor_shape(0).end_line, 7);

    EXPECT_EQ(bios_get_video_state().mode, 3);
    set_bios_video_mode_byte(mono_text_mode);
    EXPECT_EQ(bios_get_video_state().mode, 7);
    EXPECT_EQ(bios_get_video_state().active_page, 0);
}

TEST_F(VideoTest, WriteAtCursorNeitherMovesNorScrolls) {
    console_goto(1, 1);
    console_write("top");
    bios_set_cursor_position(0, 80, 25);
    bios_write_at_cursor(0, 'Z', 0x4F, 1);
    EXPECT_EQ(cell_character(80, 25), 'Z');
    EXPECT_EQ(cell_attribute(80, 25), 0x4F);
    EXPECT_EQ(cell_character(1, 1), 't');  // nothing scrolled
    EXPECT_EQ(console_cursor().column, 80);
    EXPECT_EQ(console_cursor().row, 25);
    CellContents read = bios_read_at_cursor(0);
    EXPECT_EQ(read.character, 'Z');
    EXPECT_EQ(read.attribute, 0x4F);

    // A count running past the last cell stops there.
    bios_set_cursor_position(0, 79, 25);
    // Only two of the five cells exist; the 't' at 1,1 shows that the rest did not wrap to the
    // top.
    bios_write_at_cursor(0, '#', 0x07, 5);
    EXPECT_EQ(cell_character(79, 25), '#');
    EXPECT_EQ(cell_character(80, 25), '#');
    EXPECT_EQ(cell_character(1, 1), 't');
}

TEST_F(VideoTest, OtherPagesAreNotTheScreen) {
    bios_set_cursor_position(0, 5, 5);
    // Page 1 takes a position without moving the console cursor, which follows page 0.
    bios_set_cursor_position(1, 9, 9);
    EXPECT_EQ(console_cursor().column, 5);
    bios_write_at_cursor(1, 'X', 0x07, 1);
    EXPECT_EQ(cell_character(5, 5), ' ');
}

}  // namespace
}  // namespace host
