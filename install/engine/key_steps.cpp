// The steps that wait: for a key, for a typed text, for time; and the tone.
#include "host/keyboard.h"
#include "install/engine/script_args.h"
#include "install/engine/step_handlers.h"
#include "install/screen/line_input.h"

void step_waitkey(EngineState& state) {
    const std::uint8_t k1 = next_arg_byte(state);
    const std::uint8_t k2 = next_arg_byte(state);
    const std::uint8_t k3 = next_arg_byte(state);
    const std::uint8_t k4 = next_arg_byte(state);
    wait_for_key_choice(k1, k2, k3, k4);
}

void step_input(EngineState& state) {
    input_field.column = next_arg_byte(state);
    input_field.row = next_arg_byte(state);
    input_field.length = next_arg_byte(state);
    input_field.fg = next_arg_byte(state);
    input_field.bg = next_arg_byte(state);
    input_field.text = next_arg_string(state);
    if (line_input() != 13) return;  // Esc keeps the old $INPUTRESULT
    std::string text = input_field.text.substr(0, script_value_limit);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    state.variables.input_result = text;
}

// The product is taken in 16 bits as the original timer call took it, so
// 66 seconds wait 464 ms.
void step_delay(EngineState& state) {
    const std::uint8_t seconds = next_arg_byte(state);
    host::delay_ms(static_cast<std::uint16_t>(seconds * 1000u));
}

// The host has no speaker to tune, so the tone is the terminal's bell; the
// step still takes the tone's 300 ms.
void step_beep(EngineState& state) {
    next_arg_byte(state);  // the pitch (tone * 10 Hz) cannot be given to a bell
    host::sound_bell();
    host::delay_ms(300);
}
