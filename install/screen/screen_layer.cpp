// The screen layer's state, the background and the title and status lines.
#include "install/screen/screen_layer.h"

#include "host/bios_video.h"
#include "host/console_writer.h"

ScreenLayerState screen_layer;

const std::string solid_line(80, static_cast<char>(219));
const std::string blank_line(80, ' ');

void init_screen_layer() {
    screen_layer = ScreenLayerState{};
}

void fill_last_cell(std::uint8_t ch, std::uint8_t neighbour_column, std::uint8_t neighbour_row) {
    std::uint8_t page = host::bios_get_video_state().active_page;
    host::bios_set_cursor_position(page, neighbour_column, neighbour_row);
    std::uint8_t attribute = host::bios_read_at_cursor(page).attribute;
    host::bios_set_cursor_position(page, 80, 25);
    host::bios_write_at_cursor(page, ch, attribute, 1);
}

void paint_background() {
    set_colours(screen_layer.background_fg, screen_layer.background_bg);
    int first = screen_layer.top_line_in_use ? 2 : 1;
    for (int row = first; row <= 24; ++row) {
        host::console_goto(1, row);
        host::console_write(screen_layer.background_line);
    }
    if (!screen_layer.bottom_line_in_use) {
        screen_layer.bottom_line_in_use = true;
        set_colours(screen_layer.background_fg, screen_layer.background_bg);
        host::console_goto(1, 25);
        host::console_write(std::string_view(screen_layer.background_line).substr(0, 79));
        std::uint8_t pattern_start =
            screen_layer.background_line.empty()
                ? ' '
                : static_cast<std::uint8_t>(screen_layer.background_line[0]);
        fill_last_cell(pattern_start, 80, 24);
    }
}

void reset_screen() {
    close_all_windows();
    set_colours(7, 0);
    host::console_clear_screen();
    screen_layer.top_line_in_use = false;
    screen_layer.bottom_line_in_use = false;
}

void write_top_line(std::uint8_t fg, std::uint8_t bg, std::string_view text) {
    screen_layer.top_line_in_use = true;
    set_colours(fg, bg);
    host::console_goto(1, 1);
    host::console_write(blank_line);
    host::console_goto(1, 1);
    host::console_write(text);
}

void write_bottom_line(std::uint8_t fg, std::uint8_t bg, std::string_view text) {
    screen_layer.bottom_line_in_use = true;
    set_colours(fg, bg);
    host::console_goto(1, 25);
    host::console_write(std::string_view(blank_line).substr(0, 79));
    fill_last_cell(' ', 79, 25);
    host::console_goto(1, 25);
    host::console_write(text.substr(0, 79));
}

void write_at(std::uint8_t column, std::uint8_t row, std::uint8_t fg, std::uint8_t bg,
              std::string_view text) {
    host::console_goto(column, row);
    set_colours(fg, bg);
    host::console_write(text);
}
