// The BIOS video services the installer uses (interrupt 10h functions 01h,
// 02h, 03h, 08h, 09h, 0Fh), on the emulated screen. Positions here are
// (column, row) from 1, like the console writer's; only page 0 exists.
#pragma once

#include <cstdint>

namespace host {

struct CursorShape {
    std::uint8_t start_line = 6;  // bit 5 set: the cursor is hidden
    std::uint8_t end_line = 7;
};

constexpr std::uint8_t cursor_hidden_bit = 0x20;

struct VideoState {
    std::uint8_t mode = 3;  // the video mode byte
    std::uint8_t columns = 80;
    std::uint8_t active_page = 0;
};

// Function 03h: the cursor shape of page `page` (the one shape whatever the page).
CursorShape bios_get_cursor_shape(std::uint8_t page);

// Function 01h.
void bios_set_cursor_shape(CursorShape shape);

// True when bit 5 of the start line is clear, so the cursor shows.
bool bios_cursor_visible();

// Function 02h: moves the cursor on `page`; a page other than 0, or a
// position off the screen, is ignored.
void bios_set_cursor_position(std::uint8_t page, int column, int row);

struct CellContents {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
};

// Function 08h: character and attribute at the cursor of `page`.
CellContents bios_read_at_cursor(std::uint8_t page);

// Function 09h: writes `ch` with `attribute` `count` times from the cursor on,
// without moving the cursor and without scrolling; cells past the end of the
// screen are not written. Nothing happens for a page other than 0.
void bios_write_at_cursor(std::uint8_t page, std::uint8_t ch, std::uint8_t attribute, int count);

// Function 0Fh: mode byte, columns and active page.
VideoState bios_get_video_state();

// Start state for tests: shape 6..7 (visible).
void reset_bios_video();

}  // namespace host
