// The one-line text field and the wait for one of four keys.
#include "install/screen/line_input.h"

#include "host/console_writer.h"
#include "host/keyboard.h"
#include "host/upper_case.h"
#include "install/screen/screen_layer.h"

InputField input_field;
std::uint8_t last_key = 0;

namespace {

constexpr std::size_t longest_text = 80;

void redraw(const InputField& field, std::size_t length) {
    host::console_goto(field.column, field.row);
    host::console_write(std::string_view(field.text).substr(0, length));
}

// Removes the character at index `at` (from 0) and pulls the rest forward,
// a space filling the end.
void remove_at(InputField& field, std::size_t at, std::size_t length) {
    if (at < field.text.size()) field.text.erase(at, 1);
    if (field.text.size() < longest_text) field.text += ' ';
    redraw(field, length);
}

}  // namespace

void init_line_input() {
    input_field = InputField{};
    last_key = 0;
}

std::uint8_t line_input() {
    InputField& field = input_field;
    // The text holds at most 80 characters, so a longer field could never be
    // filled; it edits 80.
    const std::size_t length = field.length > longest_text ? longest_text : field.length;
    if (field.text.size() > longest_text) field.text.resize(longest_text);
    while (field.text.size() < length) field.text += ' ';

    set_colours(field.fg, field.bg);
    redraw(field, length);
    cursor_on();

    std::size_t p = 1;  // position in the text, from 1
    int c = field.column;
    bool insert_mode = false;
    std::uint8_t result = 0;
    while (result == 0) {
        host::console_goto(c, field.row);
        std::uint8_t key = host::read_key_byte();
        if (key == 0) {
            switch (host::read_key_byte()) {
                case host::scan::left:
                    if (p > 1) --p, --c;
                    break;
                case host::scan::right:
                    if (p + 1 <= length) ++p, ++c;
                    break;
                case host::scan::home:
                    p = 1, c = field.column;
                    break;
                case host::scan::insert:
                    insert_mode = !insert_mode;
                    break;
                case host::scan::del:
                    remove_at(field, p - 1, length);
                    break;
                default:
                    break;
            }
            continue;
        }
        if (key == host::key_backspace) {
            if (p > 1) {
                --p, --c;
                remove_at(field, p - 1, length);
            }
        } else if (key == host::key_enter || key == host::key_escape) {
            result = key;
        } else if (key >= 32 && key <= 126 && p <= length) {
            if (insert_mode) {
                field.text.insert(p - 1, 1, static_cast<char>(key));
                if (field.text.size() > longest_text) field.text.resize(longest_text);
                field.text.resize(length);
                redraw(field, length);
            } else {
                host::console_goto(c, field.row);
                host::console_write_char(key);
                field.text[p - 1] = static_cast<char>(key);
            }
            ++p, ++c;
            if (p > length) --p, --c;
        }
    }
    last_key = result;
    cursor_off();
    return result;
}

void wait_for_key_choice(std::uint8_t k1, std::uint8_t k2, std::uint8_t k3, std::uint8_t k4) {
    std::uint8_t key;
    do {
        key = upper_case(host::read_key_byte());
    } while (key != k1 && key != k2 && key != k3 && key != k4);
    last_key = key;
}
