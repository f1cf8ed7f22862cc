// The error dialog and the message table reader.
#include "install/engine/error_dialog.h"

#include <string>

#include "host/keyboard.h"
#include "install/engine/engine_state.h"
#include "install/engine/interpreter.h"
#include "install/engine/script_image.h"
#include "install/engine/transcript.h"
#include "install/screen/screen_layer.h"

namespace {

constexpr int prompt_retry = 7;      // Enter retries, Esc quits
constexpr int prompt_quit = 8;       // Esc only
constexpr int prompt_overwrite = 9;  // Y, N, Esc
constexpr int prompt_continue = 10;  // Y, N, Esc
constexpr int prompt_any_key = 11;   // Esc quits, any other key goes on
constexpr int printer_error = 160;

// Only these codes name the thing they are about (a file, a program, a
// label, a directory) in their title.
bool title_takes_text(int code) {
    return code == 2 || code == code_program_not_found || code == code_wrong_label ||
           code == code_file_exists || code == code_directory_exists;
}

// Centred in the 75 columns of the box, with as many blanks after as
// before; a title longer than the box gets none (the offset would be
// negative, which the one-byte centre_offset cannot show).
std::string centred(const std::string& text) {
    const int offset = (75 - static_cast<int>(text.size())) / 2;
    if (offset <= 0) return text;
    const std::string blanks(static_cast<std::size_t>(offset), ' ');
    return blanks + text + blanks;
}

// The answer a key byte gives, or 0 when the dialog goes on waiting. Each
// byte of an extended key is a key of its own.
int answer_for_key(int code, int prompt, std::uint8_t key) {
    if (code == printer_error) return key == host::key_escape ? answer_quit : answer_retry;
    if (key == host::key_enter && prompt == prompt_retry) return answer_retry;
    const bool asks = code == code_file_exists || code == code_directory_exists;
    if (asks && (key == 'Y' || key == 'y')) return answer_yes;
    if (asks && (key == 'N' || key == 'n')) return answer_no;
    if (key == host::key_escape) return answer_quit;
    return 0;
}

}  // namespace

std::string message_line(int entry) {
    if (entry < 0 || entry >= message_count) {
        script_fault("message " + std::to_string(entry) + " read beyond the message table" +
                     index_range(message_count));
    }
    const ScriptImage& image = script_image();
    const int offset = message_table_offset + entry * message_entry_size + 1;
    std::string text;
    for (int i = 0; i < message_text_size && image[offset + i] != text_fill_byte; ++i) {
        text.push_back(static_cast<char>(image[offset + i]));
    }
    return text;
}

DialogMessage dialog_message_for(int code) {
    switch (code) {
        case 2:
            return {12, prompt_quit};
        case 3:
            return {16, prompt_quit};
        case 5:
        case 15:
            return {20, prompt_quit};
        case 4:
            return {24, prompt_quit};
        case 101:
            return {28, prompt_quit};
        case 150:
            return {32, prompt_retry};
        case 152:
        case 103:
            return {36, prompt_retry};
        case 154:
        case 156:
        case 157:
        case 158:
            return {40, prompt_quit};
        case code_program_not_found:
            return {44, prompt_quit};
        case code_not_enough_space:
            return {48, prompt_quit};
        case code_wrong_label:
            return {52, prompt_retry};
        case code_damaged_archive:
            return {56, prompt_quit};
        case code_out_of_memory:
            return {60, prompt_quit};
        case code_dos_too_old:
            return {68, prompt_quit};
        case code_file_exists:
            return {72, prompt_overwrite};
        case printer_error:
            return {76, prompt_any_key};
        case code_directory_exists:
            return {80, prompt_continue};
        default:
            return {64, prompt_quit};
    }
}

int error_dialog(int code, std::string_view text_in) {
    const std::string text(text_in.substr(0, message_text_size));
    if (code == 0) return answer_none;

    WindowRecord box;
    init_window(box);
    box.column = 3;
    box.row = 18;
    box.width = 75;
    box.height = 5;
    box.fill_colour = 7;
    box.has_frame = true;
    box.frame_colour = 4;
    box.has_shadow = false;

    const DialogMessage message = dialog_message_for(code);
    std::string title = message_line(message.title_entry);
    if (title_takes_text(code)) {
        title += " " + text;
        if (title.size() > 75) title = title.substr(0, 74) + "...";
    }
    box.title = centred(title);
    box.footer = centred(message_line(message.prompt_entry));
    draw_window(box);

    write_at(box.column + box.width - 4, box.row + box.height - 1, 0, 7, std::to_string(code));
    std::string lines[3];
    for (int i = 1; i <= 3; ++i) {
        lines[i - 1] = message_line(message.title_entry + i);
        write_at(box.column + 3, box.row + i, 0, 7, lines[i - 1]);
    }
    transcript_dialog(code, title, lines, message_line(message.prompt_entry));
    if (code == code_not_enough_space) {
        write_at(box.column + 65, box.row - 1, 15, box.frame_colour,
                 std::to_string(engine_state().required_space));
    }

    int answer = 0;
    while (answer == 0) answer = answer_for_key(code, message.prompt_entry, host::read_key_byte());
    restore_window(box);
    return answer;
}
