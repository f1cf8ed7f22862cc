// The argument readers: pool bytes and strings of the running image, with
// every index checked against its table.
#include "install/engine/script_args.h"

#include <algorithm>
#include <cstdlib>

#include "host/dos_drives.h"
#include "host/dos_machine.h"
#include "install/engine/host_path_variable.h"
#include "install/engine/interpreter.h"
#include "install/engine/path_text.h"
#include "install/engine/script_image.h"

namespace {

// A host directory is shown in at most the width of a dialog's text.
constexpr std::size_t host_path_room = 56;

}  // namespace

std::uint8_t next_arg_byte(EngineState& state) {
    const int index = state.pool_index;
    if (index < 0 || index >= argument_pool_size) {
        script_fault("argument " + std::to_string(index) + " read beyond the argument pool" +
                     index_range(argument_pool_size));
    }
    state.pool_index = index + 1;
    return script_image()[argument_pool_offset + index];
}

int next_arg_target(EngineState& state) {
    const std::uint8_t high = next_arg_byte(state);
    const std::uint8_t low = next_arg_byte(state);
    return base250(high, low);
}

std::string next_arg_string(EngineState& state) {
    const int index = state.string_index;
    if (index < 0 || index >= string_count) {
        script_fault("string " + std::to_string(index) + " read beyond the string table" +
                     index_range(string_count));
    }
    const int offset = string_table_offset + index * string_entry_size;
    const ScriptImage& image = script_image();
    // The length byte says how many characters the entry holds; every stored
    // entry says 80, and no more fit.
    const int length = std::min<int>(image[offset], string_text_size);
    std::string text(image.begin() + offset + 1, image.begin() + offset + 1 + length);
    while (!text.empty() && static_cast<std::uint8_t>(text.back()) == text_fill_byte)
        text.pop_back();

    substitute_variables(text, state.variables, [] { return dos_current_path(); });
    substitute_host_path(text, [] {
        const char* home = std::getenv("HOME");
        return host_path_for_screen(dos_host_path(dos_current_path()), home ? home : "",
                                    host_path_room);
    });

    // A root value such as A:\ followed by the script's own backslash gives a
    // doubled one; only a text naming a drive is taken for a path worth mending.
    if (text.find(':') != std::string::npos) text = single_backslashes(text);
    state.string_index = index + 1;
    return text;
}

void find_boot_drive(EngineState& state) {
    set_boot_drive_from(state.variables, dos_environment_value("COMSPEC"));
}
