// Colour choice, cursor shape and the small text helpers of the screen layer.
#include <cstdio>
#include <cstdlib>

#include "host/bios_video.h"
#include "host/console_writer.h"
#include "host/display_backend.h"
#include "host/program_exit.h"
#include "host/upper_case.h"
#include "host/video_memory.h"
#include "install/screen/screen_layer.h"

namespace {

// Each character stored as its code minus one, so the text does not show
// in a dump of the program.
constexpr unsigned char stored_message[26] = {
    'T' - 1, 'h' - 1, 'e' - 1, ' ' - 1, 'q' - 1, 'o' - 1, 'r' - 1, 'm' - 1, ' ' - 1,
    'i' - 1, 'n' - 1, 's' - 1, 't' - 1, 'a' - 1, 'l' - 1, 'l' - 1, 'e' - 1, 'r' - 1,
    ' ' - 1, 'e' - 1, 'n' - 1, 'g' - 1, 'i' - 1, 'n' - 1, 'e' - 1, '.' - 1};

void show_stored_message_and_end() {
    std::string message;
    for (unsigned char stored : stored_message) message += static_cast<char>(stored + 1);
    host::console_new_line();
    set_colours(15, 1);
    host::console_write(message);
    set_colours(7, 0);
    host::console_new_line();
    cursor_on();
    // A terminal backend takes its picture away when it ends, so the message
    // is also left on standard output where the user can read it.
    host::host_shutdown();
    std::printf("%s\n", message.c_str());
    host::exit_program(0);
}

void set_cursor_hidden(bool hidden) {
    host::CursorShape shape = host::bios_get_cursor_shape(0);
    if (hidden) {
        shape.start_line |= host::cursor_hidden_bit;
    } else {
        shape.start_line &= static_cast<std::uint8_t>(~host::cursor_hidden_bit);
    }
    host::bios_set_cursor_shape(shape);
}

}  // namespace

std::uint8_t colours_attribute(std::uint8_t fg, std::uint8_t bg) {
    if (screen_layer.colour_mode) return host::pack_attribute(fg, bg);
    std::uint8_t foreground = 0, background = 7;
    if (bg == 0) foreground = 7, background = 0;
    if (fg == 15) foreground = 15, background = 0;
    if (fg == bg) foreground = 7, background = 7;
    return host::pack_attribute(foreground, background);
}

void set_colours(std::uint8_t fg, std::uint8_t bg) {
    host::console_set_attribute(colours_attribute(fg, bg));
}

void cursor_on() {
    set_cursor_hidden(false);
}
void cursor_off() {
    set_cursor_hidden(true);
}

void detect_display(const char* first_parameter) {
    screen_layer.colour_mode = true;
    screen_layer.video_segment = host::colour_video_segment;
    if (host::bios_video_mode_byte() == host::mono_text_mode) {
        screen_layer.colour_mode = false;
        screen_layer.video_segment = host::mono_video_segment;
    }
    if (first_parameter == nullptr) return;
    std::string_view parameter = first_parameter;
    if (parameter.size() == 1 && parameter[0] == hidden_trigger) show_stored_message_and_end();
    std::string upper = upper_case(parameter);
    if (upper == "BW") {
        screen_layer.colour_mode = false;
        screen_layer.video_segment = host::mono_video_segment;
    } else if (upper == "ONECOLOR") {
        screen_layer.colour_mode = false;
    }
}

void screen_start(int argc, char** argv) {
    init_screen_layer();
    cursor_off();
    screen_layer.window_count = 0;
    detect_display(argc > 1 ? argv[1] : nullptr);
}

std::uint8_t centre_offset(std::uint8_t width, std::string_view text) {
    return static_cast<std::uint8_t>((static_cast<int>(width) - static_cast<int>(text.size())) / 2);
}
