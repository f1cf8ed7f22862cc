// The console writer: writes text at the cursor with the current attribute,
// wrapping at column 80 and scrolling the screen up when the last cell is written.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// Cursor position, both counted from 1. The console writer and the BIOS
// video services share this one hardware cursor.
struct CursorPosition {
    int column = 1;
    int row = 1;
};

CursorPosition console_cursor();

// Moves the cursor; a position off the 80 x 25 screen is ignored and the
// cursor stays where it was.
void console_goto(int column, int row);

std::uint8_t console_attribute();
void console_set_attribute(std::uint8_t attribute);

// Writes one byte at the cursor with the current attribute and moves on.
// Past column 80 the cursor goes to column 1 of the next row; moving past
// row 25 (writing the last cell included) scrolls the screen up one row, the
// new bottom row blank in the current attribute. Control bytes act as on
// the console: 7 rings the bell, 8 moves back one column (not past column 1),
// 10 goes down one row (scrolling at the bottom), 13 goes to column 1. Every
// other byte is stored as a character.
void console_write_char(std::uint8_t ch);

// console_write_char for every byte of text.
void console_write(std::string_view text);

// Carriage return and line feed.
void console_new_line();

// Fills the whole screen with spaces in the current attribute; cursor to (1, 1).
void console_clear_screen();

// Start state for tests: cursor (1, 1), attribute 07h.
void reset_console_writer();

}  // namespace host
