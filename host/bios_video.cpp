// The BIOS video services on the emulated screen. The cursor position is the
// console writer's, as on the PC, where both use the one hardware cursor.
#include "host/bios_video.h"

#include "host/console_writer.h"
#include "host/video_memory.h"

namespace host {
namespace {

CursorShape shape;

}  // namespace

CursorShape bios_get_cursor_shape(std::uint8_t) {
    return shape;
}
void bios_set_cursor_shape(CursorShape value) {
    shape = value;
}
bool bios_cursor_visible() {
    return (shape.start_line & cursor_hidden_bit) == 0;
}

void bios_set_cursor_position(std::uint8_t page, int column, int row) {
    if (page == 0) console_goto(column, row);
}

CellContents bios_read_at_cursor(std::uint8_t page) {
    if (page != 0) return {};
    CursorPosition at = console_cursor();
    return {cell_character(at.column, at.row), cell_attribute(at.column, at.row)};
}

void bios_write_at_cursor(std::uint8_t page, std::uint8_t ch, std::uint8_t attribute, int count) {
    if (page != 0 || count <= 0) return;
    CursorPosition at = console_cursor();
    auto& bytes = video_memory().bytes;
    std::size_t offset = cell_offset(at.column, at.row);
    for (int i = 0; i < count && offset < video_bytes; ++i, offset += 2) {
        bytes[offset] = ch;
        bytes[offset + 1] = attribute;
    }
    mark_video_changed();
}

VideoState bios_get_video_state() {
    return {bios_video_mode_byte(), 80, 0};
}

void reset_bios_video() {
    shape = CursorShape{};
}

}  // namespace host
