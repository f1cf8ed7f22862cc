// Drawing and key loop of the choice screen.
#include "install/screen/choice_screen.h"

#include "host/console_writer.h"
#include "host/keyboard.h"

namespace {

void write_label(const ChoiceItem& item, std::uint8_t fg, std::uint8_t bg) {
    set_colours(fg, bg);
    host::console_goto(item.box.column, item.box.row + item.box.height / 2);
    host::console_write(item.label);
}

// The box must be restored before its frame flag changes: the restore works
// out the saved rectangle from the record, and a highlighted box saved the
// ring of cells round it.
void highlight(const ChoiceHeader& header, ChoiceItem& item) {
    restore_window(item.box);
    item.box.fill_colour = header.selected_bg;
    if (header.highlight_frame_colour <= 15) {
        item.box.frame_colour = header.highlight_frame_colour;
        item.box.has_frame = true;
    }
    draw_window(item.box);
    write_label(item, header.selected_fg, header.selected_bg);
}

void unhighlight(const ChoiceHeader& header, ChoiceItem& item) {
    restore_window(item.box);
    item.box.fill_colour = header.normal_bg;
    item.box.has_frame = false;
    draw_window(item.box);
    write_label(item, header.normal_fg, header.normal_bg);
}

// The scan code of an extended key, or the plain byte: both are compared
// alike, so H, P, K and M move the highlight as the arrows do.
std::uint8_t read_choice_key() {
    std::uint8_t key = host::read_key_byte();
    if (key == 0) key = host::read_key_byte();
    return key;
}

}  // namespace

ChoiceHeader choice_header_from(const std::array<std::uint8_t, 11>& b) {
    return ChoiceHeader{b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10]};
}

int choice_target(std::uint8_t high, std::uint8_t low) {
    return high <= 250 ? high * 250 + low : -1;
}

int run_choice_screen(const ChoiceHeader& header, std::vector<ChoiceItem>& items) {
    const int count = static_cast<int>(items.size());
    if (count == 0) return -1;
    const bool in_column = header.layout == 1;

    int column = header.first_column;
    int row = header.first_row;
    for (ChoiceItem& item : items) {
        init_window(item.box);
        item.box.column = static_cast<std::uint8_t>(column);
        item.box.row = static_cast<std::uint8_t>(row);
        item.box.width = header.button_width;
        item.box.height = header.button_height;
        item.box.fill_colour = header.normal_bg;
        item.box.has_frame = false;
        item.box.has_shadow = false;
        draw_window(item.box);
        write_label(item, header.normal_fg, header.normal_bg);
        if (in_column) {
            row += header.button_height + header.gap;
        } else {
            column += header.button_width + header.gap;
        }
    }

    int selected = 0;
    highlight(header, items[0]);
    const std::uint8_t back = in_column ? host::scan::up : host::scan::left;
    const std::uint8_t forward = in_column ? host::scan::down : host::scan::right;
    for (;;) {
        const std::uint8_t key = read_choice_key();
        if (key == host::key_enter) break;
        int next = selected;
        if (key == back && selected > 0) next = selected - 1;
        if (key == forward && selected + 1 < count) next = selected + 1;
        if (next != selected) {
            unhighlight(header, items[selected]);
            highlight(header, items[next]);
            selected = next;
        }
    }

    // The highlighted box goes first: its frame may have saved cells of a
    // neighbour as drawn, and putting those back after the neighbour's own
    // restore would leave a piece of that button on the screen.
    restore_window(items[selected].box);
    for (ChoiceItem& item : items) restore_window(item.box);
    return selected;
}
