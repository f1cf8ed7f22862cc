// The option parser. Options run from the first argument up to the first one
// that does not begin with '-'; the list can grow under it (-c), so the
// count is read anew at every step.
#include "qorm/engine/options.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "qorm/engine/command_file.h"
#include "qorm/engine/report_settings.h"
#include "qorm/engine/run_flags.h"

namespace {

bool takes_value(char letter) {
    return letter != '\0' && std::strchr("fpced", letter) != nullptr;
}

void set_format_string(const std::string& value) {
    report_settings.format_string = value.substr(0, format_string_limit);
    if (value.size() > format_string_limit)
        std::fputs("\n\aERROR: Format string longer than 79 characters--extra ignored.\n", stderr);
}

// An empty value keeps the rule character: a NUL would print as nothing
// visible, or not at all.
void set_rule_char(char& rule_char, const std::string& value) {
    if (!value.empty()) rule_char = value[0];
}

// The value options. -c that cannot open its file hands the name back to
// the parser as the next argument.
void apply_value_option(char letter) {
    const std::string& value = argument_list[argument_index];
    switch (letter) {
        case 'f':
            set_format_string(value);
            break;
        case 'p':
            set_alternate_paths(value.c_str());
            break;
        case 'e':
            set_rule_char(report_settings.heavy_rule_char, value);
            break;
        case 'd':
            set_rule_char(report_settings.light_rule_char, value);
            break;
        case 'c':
            if (!read_command_file(value)) --argument_index;
            break;
    }
}

void apply_flag_option(char letter) {
    switch (letter) {
        case 'x':
            tree_output = false;
            break;
        case 't':
            cross_reference_output = false;
            summary_output = false;
            break;
        case 's':
            cross_reference_output = false;
            tree_output = false;
            break;
        case 'w':
            report_settings.report_width = wide_report_width;
            break;
        case 'l':
            learn_mode = true;
            break;
        case 'i':
            include_angle_headers = true;
            break;
        case 'n':
            include_quoted_headers = false;
            break;
        case 'm':
            windows_mode = true;
            break;
        case 'o':
            list_unoriginated = true;
            break;
        default:
            break;  // unknown letters, and "-" alone, are ignored
    }
}

}  // namespace

void set_alternate_paths(const char* value) {
    for (int slot = first_alternate_path; slot < search_path_slots; ++slot)
        search_paths[slot].clear();
    int kept = 0;
    const char* piece = value;
    while (true) {
        const char* end = std::strchr(piece, ';');
        std::size_t length =
            end != nullptr ? static_cast<std::size_t>(end - piece) : std::strlen(piece);
        if (kept == max_alternate_paths) {
            std::fputs("\n\aERROR: Too many alternate paths names--extra ignored.\n", stderr);
            break;
        }
        search_paths[first_alternate_path + kept++] = std::string(piece, length);
        if (end == nullptr) break;
        piece = end + 1;
    }
}

void parse_options() {
    while (argument_index < argument_count && argument_list[argument_index][0] == '-') {
        char letter = static_cast<char>(
            std::tolower(static_cast<unsigned char>(argument_list[argument_index][1])));
        if (takes_value(letter)) {
            if (argument_index + 1 >= argument_count) {
                std::fprintf(stderr, "\n\aERROR: Option -%c needs a value--ignored.\n", letter);
            } else {
                ++argument_index;
                apply_value_option(letter);
            }
        } else {
            apply_flag_option(letter);
        }
        ++argument_index;
    }
}
