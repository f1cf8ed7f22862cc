// The console writer over the emulated screen.
#include "host/console_writer.h"

#include <cstring>

#include "host/display_backend.h"
#include "host/keyboard.h"
#include "host/video_memory.h"

namespace host {
namespace {

// Turns bytes into character and attribute pairs stored straight in video memory, at one cursor
// shared by every call. Stored characters pass through put_char, which hands a full row to
// line_feed, which in turn scrolls once the cursor is on the bottom row. These helpers change only
// memory and cursor, so the public functions that use them mark the video changed afterwards. The
// two text writers then ask for a timed refresh, in that order, because the refresh does nothing
// while the video generation equals the one last shown.
CursorPosition cursor;
std::uint8_t attribute = 0x07;

void scroll_up() {
    auto& bytes = video_memory().bytes;
    // The source and destination overlap by all but one row, which memmove allows and memcpy does
    // not.
    std::memmove(bytes.data(), bytes.data() + row_bytes, video_bytes - row_bytes);
    for (std::size_t i = video_bytes - row_bytes; i < video_bytes; i += 2) {
        bytes[i] = ' ';
        bytes[i + 1] = attribute;
    }
}

void line_feed() {
    if (cursor.row < screen_rows) {
        ++cursor.row;
    } else {
        scroll_up();
    }
}

void put_char(std::uint8_t ch) {
    auto& bytes = video_memory().bytes;
    std::size_t at = cell_offset(cursor.column, cursor.row);
    bytes[at] = ch;
    bytes[at + 1] = attribute;
    // The wrap happens right after the write, not before the next one: a byte stored at (80, 25)
    // makes the column 81, scrolls at once and leaves the cursor at (1, 25).
    if (++cursor.column > screen_columns) {
        cursor.column = 1;
        line_feed();
    }
}

}  // namespace

CursorPosition console_cursor() {
    return cursor;
}

void console_goto(int column, int row) {
    if (on_screen(column, row)) cursor = {column, row};
}

std::uint8_t console_attribute() {
    return attribute;
}
void console_set_attribute(std::uint8_t value) {
    attribute = value;
}

void console_write_char(std::uint8_t ch) {
    switch (ch) {
        case 7:
            sound_bell();
            return;
        case 8:
            if (cursor.column > 1) --cursor.column;
            return;
        case 10:
            line_feed();
            break;
        case 13:
            cursor.column = 1;
            return;
        default:
            put_char(ch);
            break;
    }
    mark_video_changed();
    present_screen_if_due();
}

void console_write(std::string_view text) {
    for (char c : text) {
        std::uint8_t ch = static_cast<std::uint8_t>(c);
        // Plain characters skip the per-character refresh check.
        if (ch == 7 || ch == 8 || ch == 10 || ch == 13) {
            console_write_char(ch);
        } else {
            put_char(ch);
        }
    }
    mark_video_changed();
    present_screen_if_due();
}

void console_new_line() {
    cursor.column = 1;
    line_feed();
    mark_video_changed();
}

void console_clear_screen() {
    auto& bytes = video_memory().bytes;
    for (std::size_t i = 0; i < video_bytes; i += 2) {
        bytes[i] = ' ';
        bytes[i + 1] = attribute;
    }
    cursor = {1, 1};
    mark_video_changed();
}

void reset_console_writer() {
    cursor = {1, 1};
    attribute = 0x07;
}

}  // namespace host
