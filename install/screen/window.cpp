// Pop-up windows: geometry, saving and restoring the covered cells, drawing,
// and the stack of open windows.
#include <cstring>

#include "host/console_writer.h"
#include "host/video_memory.h"
#include "install/screen/screen_layer.h"

namespace {

// Cells are addressed as the PC does it, linearly from the start of the
// buffer, so a rectangle that pokes past column 80 runs into the next row
// just as it would there; bytes that fall outside the 80 x 25 screen are
// neither read nor written.
long linear_offset(int column, int row) {
    // Columns and rows count from 1 and a cell takes two bytes, so column 1 of row 1 is offset 0
    // and column 3 of row 2 is row_bytes + 4. Column 0 of row 1 gives -2; copy_rectangle relies on
    // such negative results to clip.
    return static_cast<long>(row - 1) * static_cast<long>(host::row_bytes) +
           static_cast<long>(column - 1) * 2;
}

// `saved` must hold saved_rows * saved_columns * 2 bytes, row after row without gaps. One routine
// serves both directions, so saving and restoring clip alike. Without a video buffer nothing is
// copied.
void copy_rectangle(const WindowGeometry& g, std::uint8_t* saved, bool to_screen) {
    std::uint8_t* buffer = host::video_buffer(screen_layer.video_segment);
    if (buffer == nullptr) return;
    const long screen_end = static_cast<long>(host::video_bytes);
    const long row_length = static_cast<long>(g.saved_columns) * 2;
    for (int r = 0; r < g.saved_rows; ++r) {
        long start = linear_offset(g.left, g.top + r);
        std::uint8_t* row = saved + r * row_length;
        // Clips the row to the buffer and shifts the saved side by the same amount: with start -2
        // and row_length 20, screen bytes 0 to 17 pair with saved bytes 2 to 19. A row wholly
        // outside leaves from >= to and is skipped.
        long from = start < 0 ? 0 : start;
        long to = start + row_length > screen_end ? screen_end : start + row_length;
        if (from >= to) continue;
        if (to_screen) {
            std::memcpy(buffer + from, row + (from - start), static_cast<std::size_t>(to - from));
        } else {
            std::memcpy(row + (from - start), buffer + from, static_cast<std::size_t>(to - from));
        }
    }
    if (to_screen) host::mark_video_changed();
}

std::uint8_t pattern_start() {
    return screen_layer.background_line.empty()
               ? ' '
               : static_cast<std::uint8_t>(screen_layer.background_line[0]);
}

// Writes in the colours already set, so refill_window sets them first. The substr cuts a width
// beyond the material's length down to that length.
void fill_interior(const WindowRecord& window) {
    const std::string& material = window.fill_colour == 15 ? solid_line : blank_line;
    std::string_view row_text = std::string_view(material).substr(0, window.width);
    for (int r = 0; r < window.height; ++r) {
        host::console_goto(window.column, window.row + r);
        host::console_write(row_text);
    }
}

// The horizontal edges go first because the title and footer overwrite part of them, starting one
// cell right of the corner.
void draw_frame(const WindowRecord& window, const WindowGeometry& g) {
    const FrameChars& frame = screen_layer.frame_chars;
    std::string_view horizontal = std::string_view(frame.horizontal_line).substr(0, window.width);
    set_colours(15, window.frame_colour);
    host::console_goto(g.left, g.top);
    host::console_write_char(frame.top_left);
    host::console_write(horizontal);
    host::console_write_char(frame.top_right);
    host::console_goto(g.left, g.bottom);
    host::console_write_char(frame.bottom_left);
    host::console_write(horizontal);
    host::console_write_char(frame.bottom_right);
    // Half-block sides take the frame colour as foreground on light grey, so
    // they read as a thin frame line beside the interior.
    if (frame.left_side == 221 && frame.right_side == 222) set_colours(window.frame_colour, 7);
    for (int r = window.row; r < window.row + window.height; ++r) {
        host::console_goto(g.left, r);
        host::console_write_char(frame.left_side);
        host::console_goto(g.right, r);
        host::console_write_char(frame.right_side);
    }
    // The side colours may still be in force here; the title and footer need the frame's own pair
    // again.
    set_colours(15, window.frame_colour);
    if (!window.title.empty()) {
        host::console_goto(g.left + 1, g.top);
        host::console_write(window.title);
    }
    if (!window.footer.empty()) {
        host::console_goto(g.left + 1, g.bottom);
        host::console_write(window.footer);
    }
}

// The bottom strip starts one cell right of the window's left edge, and the loop adds the column
// beyond the right edge. For a framed window at column 10, width 20, the strip covers columns 10
// to 30 and the loop column 31, corner included.
void draw_shadow(const WindowRecord& window, const WindowGeometry& g) {
    set_colours(8, 0);
    std::size_t length = static_cast<std::size_t>(window.width) + (window.has_frame ? 1 : 0);
    host::console_goto(g.left + 1, g.bottom + 1);
    host::console_write(std::string_view(screen_layer.background_line).substr(0, length));
    for (int r = g.top + 1; r <= g.bottom + 1; ++r) {
        host::console_goto(g.right + 1, r);
        host::console_write_char(pattern_start());
    }
}

}  // namespace

// Also drops any saved cells, so a window still on screen could no longer be restored from this
// record.
void init_window(WindowRecord& window) {
    window = WindowRecord{};
}

// Column 10, row 5, 20 by 3 with frame and shadow gives left 9, top 4, right 30, bottom 8. The
// saved area is 23 by 6, one column and one row more than the frame for the shadow.
WindowGeometry window_geometry(const WindowRecord& window) {
    WindowGeometry g;
    int grow = window.has_frame ? 1 : 0;
    g.left = window.column - grow;
    g.top = window.row - grow;
    g.right = window.column + window.width - 1 + grow;
    g.bottom = window.row + window.height - 1 + grow;
    int outer_width = window.width + 2 * grow;
    int outer_height = window.height + 2 * grow;
    int shadow = window.has_shadow ? 1 : 0;
    g.saved_columns = outer_width + shadow;
    g.saved_rows = outer_height + shadow;
    return g;
}

// The covered cells must be copied before anything is drawn. Drawing the same record twice without
// restore_window between would save the window's own image.
void draw_window(WindowRecord& window) {
    WindowGeometry g = window_geometry(window);
    window.saved_cells.emplace(static_cast<std::size_t>(g.saved_rows) * g.saved_columns * 2, 0);
    copy_rectangle(g, window.saved_cells->data(), false);
    refill_window(window);
    if (window.has_frame) draw_frame(window, g);
    if (window.has_shadow) draw_shadow(window, g);
}

void restore_window(WindowRecord& window) {
    if (!window.saved_cells) return;
    WindowGeometry g = window_geometry(window);
    // The record may have been changed since it was drawn; never copy more
    // than was saved.
    if (window.saved_cells->size() >=
        static_cast<std::size_t>(g.saved_rows) * g.saved_columns * 2) {
        copy_rectangle(g, window.saved_cells->data(), true);
    }
    // Dropping the cells makes a second restore do nothing.
    window.saved_cells.reset();
}

// Foreground and background are the same colour, so the fill shows no characters. Frame, title and
// shadow stay as they are.
void refill_window(const WindowRecord& window) {
    set_colours(window.fill_colour, window.fill_colour);
    fill_interior(window);
}

// Draws the copy in the stack, so the saved cells belong to that slot and the caller's record
// stays unchanged. With max_windows open the call does nothing.
void open_window(const WindowRecord& window) {
    if (screen_layer.window_count >= max_windows) return;
    WindowRecord& slot = screen_layer.window_stack[screen_layer.window_count];
    ++screen_layer.window_count;
    slot = window;
    draw_window(slot);
}

// Windows come off in reverse order of opening, since the cells a window saved can include parts
// of those below it.
void close_top_window() {
    if (screen_layer.window_count == 0) return;
    restore_window(screen_layer.window_stack[screen_layer.window_count - 1]);
    --screen_layer.window_count;
}

void close_all_windows() {
    while (screen_layer.window_count > 0) close_top_window();
}

void clear_top_window() {
    if (screen_layer.window_count == 0) return;
    refill_window(screen_layer.window_stack[screen_layer.window_count - 1]);
}
