// The control-flow steps: end, calls and returns, and the conditional
// branches on the last key, the last exit code and the two test flags.
#include "install/engine/interpreter.h"
#include "install/engine/script_args.h"
#include "install/engine/step_handlers.h"
#include "install/screen/line_input.h"

void step_end(EngineState& state) {
    state.stop = true;
}

// With four calls open a call step reads nothing and does nothing.
void step_call(EngineState& state) {
    if (state.return_depth + 1 > return_stack_limit) return;
    call_target(state, next_arg_target(state));
}

void step_return(EngineState& state) {
    if (state.return_depth <= 0) return;
    state.step_pointer = state.return_stack[state.return_depth];
    state.return_depth -= 1;
}

void step_jumpifkey(EngineState& state) {
    const std::uint8_t key = next_arg_byte(state);
    const int target = next_arg_target(state);
    if (last_key == key) jump_to(state, target);
}

namespace {

// Mode 0: equal; 1: value at least the exit code; 2: value at most; others never.
bool exit_condition(std::uint8_t mode, std::uint8_t value, std::uint16_t exit_code) {
    switch (mode) {
        case 0:
            return value == exit_code;
        case 1:
            return value >= exit_code;
        case 2:
            return value <= exit_code;
        default:
            return false;
    }
}

void call_when(EngineState& state, bool flag) {
    if (state.return_depth + 1 > return_stack_limit || !flag) return;
    call_target(state, next_arg_target(state));
}

}  // namespace

void step_callifexit(EngineState& state) {
    if (state.return_depth + 1 > return_stack_limit) return;
    const int target = next_arg_target(state);
    const std::uint8_t value = next_arg_byte(state);
    const std::uint8_t mode = next_arg_byte(state);
    if (exit_condition(mode, value, state.exit_code)) call_target(state, target);
}

void step_callifcontains(EngineState& state) {
    call_when(state, state.contains_flag);
}

void step_callifexists(EngineState& state) {
    call_when(state, state.exists_flag);
}
