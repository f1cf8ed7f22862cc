// RUN, RUNSHELL, MENU and VIEW: reading the step's arguments and handing over.
#include "install/engine/run_step.h"

#include <algorithm>
#include <array>

#include "host/keyboard.h"
#include "install/engine/error_dialog.h"
#include "install/engine/interpreter.h"
#include "install/engine/opcodes.h"
#include "install/engine/program_runner.h"
#include "install/engine/script_args.h"
#include "install/engine/step_handlers.h"
#include "install/screen/line_input.h"

std::vector<ChoiceItem> read_choice_items(EngineState& state) {
    std::vector<ChoiceItem> items;
    for_each_block_step(state, [&](Opcode opcode) {
        if (opcode != Opcode::MENUITEM) return false;
        if (items.size() == max_choice_items) return true;
        ChoiceItem item;
        item.label = next_arg_string(state);
        item.value = next_arg_string(state);
        const std::uint8_t high = next_arg_byte(state);
        const std::uint8_t low = next_arg_byte(state);
        item.target = choice_target(high, low);
        items.push_back(std::move(item));
        return true;
    });
    return items;
}

ViewerSettings viewer_settings(const EngineState& state) {
    ViewerSettings settings;
    settings.text_fg = state.viewer_text_fg;
    settings.text_bg = state.viewer_text_bg;
    settings.status_fg = state.viewer_status_fg;
    settings.status_bg = state.viewer_status_bg;
    for (std::size_t entry = 0; entry < settings.messages.size(); ++entry)
        settings.messages[entry] = message_line(static_cast<int>(entry));
    settings.error_dialog = [](int code, std::string_view text) {
        return error_dialog(code, text);
    };
    return settings;
}

void step_run(EngineState& state) {
    run_program(state, next_arg_string(state), false);
}

void step_runshell(EngineState& state) {
    run_program(state, next_arg_string(state), true);
}

// A MENU without a single MENUITEM has nothing to offer: the step shows
// nothing, waits for nothing and leaves $CHOICERESULT and last_key alone.
void step_menu(EngineState& state) {
    std::array<std::uint8_t, 11> bytes;
    for (std::uint8_t& byte : bytes) byte = next_arg_byte(state);
    const ChoiceHeader header = choice_header_from(bytes);
    std::vector<ChoiceItem> items = read_choice_items(state);
    if (items.empty()) return;

    const ChoiceItem& chosen = items[run_choice_screen(header, items)];
    last_key = host::key_enter;
    state.variables.choice_result = chosen.value;
    if (chosen.target == -1) return;
    // Unlike CALL, the choice is never refused: with four calls open the
    // top return point is overwritten.
    state.return_depth = std::min(state.return_depth + 1, return_stack_limit);
    state.return_stack[state.return_depth] = state.step_pointer;
    jump_to(state, chosen.target);
}

void step_view(EngineState& state) {
    const std::string path = next_arg_string(state);
    view_file(path, viewer_settings(state));
    close_all_windows();
}
