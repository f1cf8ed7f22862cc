// A small program that draws a screen through the screen layer on whatever
// backend the environment picks, then waits for ENTER (or ESC) and ends
// with status 0; F1 ends it through a fatal signal instead, and '+' writes
// one character into the window. The tests use it to see the terminal and
// headless backends work as the installer would.
#include <csignal>

#include "host/display_backend.h"
#include "host/display_start.h"
#include "host/keyboard.h"
#include "install/screen/line_input.h"
#include "install/screen/screen_layer.h"

int main(int argc, char** argv) {
    host::start_display();
    screen_start(argc, argv);
    init_line_input();

    screen_layer.background_line = std::string(80, static_cast<char>(177));
    screen_layer.background_fg = 7;
    screen_layer.background_bg = 1;
    write_top_line(0, 7, "  Probe installer");
    paint_background();
    write_bottom_line(15, 4, " ENTER ends the probe");
    fill_last_cell(254, 79, 25);  // a mark in the corner a terminal finds hardest to write

    screen_layer.frame_chars.top_left = 219;
    screen_layer.frame_chars.top_right = 219;
    screen_layer.frame_chars.bottom_left = 219;
    screen_layer.frame_chars.bottom_right = 219;
    screen_layer.frame_chars.horizontal_line = std::string(80, static_cast<char>(219));
    WindowRecord window;
    init_window(window);
    window.column = 20;
    window.row = 8;
    window.width = 40;
    window.height = 6;
    window.fill_colour = 3;
    window.frame_colour = 4;
    window.has_frame = true;
    window.title = " Probe window ";
    open_window(window);
    write_at(24, 10, 14, 3, "Drawn through the screen layer");
    write_at(24, 12, 16 + 15, 3, "blinking");

    for (;;) {
        std::uint8_t key = host::read_key_byte();
        if (key == 13 || key == 27) break;
        if (key == '+') write_at(55, 10, 14, 3, "+");
        if (key == 0 && host::read_key_byte() == host::scan::f1) std::raise(SIGTERM);
    }
    close_all_windows();
    cursor_on();
    host::host_shutdown();
    return 0;
}
