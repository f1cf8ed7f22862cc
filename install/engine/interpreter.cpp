// The interpreter loop and the ways a run ends.
#include "install/engine/interpreter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/console_writer.h"
#include "host/display_backend.h"
#include "host/program_exit.h"
#include "install/engine/opcode_table.h"
#include "install/engine/opcodes.h"
#include "install/engine/run_ending.h"
#include "install/screen/screen_layer.h"

namespace {

ScriptImage running_image = blank_script_image();

// INSTALL_TRACE=1 writes each step to standard error as it runs, for script
// writers; the screen is not disturbed.
bool trace_enabled() {
    static const bool enabled = [] {
        const char* value = std::getenv("INSTALL_TRACE");
        return value != nullptr && *value != '\0' && std::string(value) != "0";
    }();
    return enabled;
}

void trace_step(const EngineState& state, std::uint8_t opcode) {
    const OpcodeInfo* info = find_opcode(opcode);
    std::fprintf(stderr, "install: step %d: %s (pool %d, string %d)\n", state.step_pointer,
                 info ? std::string(info->name).c_str() : std::to_string(opcode).c_str(),
                 state.pool_index, state.string_index);
}

}  // namespace

ScriptImage& script_image() {
    return running_image;
}

std::uint8_t read_step(EngineState& state) {
    const int at = state.step_pointer;
    if (at < 0 || at + step_size > step_table_size) {
        script_fault("step read at offset " + std::to_string(at) + " beyond the step table" +
                     index_range(step_table_size));
    }
    const std::uint8_t* step = &running_image[step_table_offset + at];
    state.pool_index = base250(step[1], step[2]);
    state.string_index = step[3];
    return step[0];
}

void jump_to(EngineState& state, int target) {
    state.step_pointer = target - step_size;
}

void call_target(EngineState& state, int target) {
    if (state.return_depth + 1 > return_stack_limit) return;
    state.return_depth += 1;
    state.return_stack[state.return_depth] = state.step_pointer;
    jump_to(state, target);
}

void run_script() {
    EngineState& state = engine_state();
    state.stop = false;
    state.background_set = false;
    state.step_pointer = 0;
    while (state.step_pointer <= step_table_size - step_size && !state.stop) {
        const std::uint8_t opcode = read_step(state);
        if (trace_enabled()) trace_step(state, opcode);
        // The opcode read above decides, so one handler runs even when it moves
        // the step pointer.
        if (StepHandler handler = handler_of(opcode)) handler(state);
        state.step_pointer += step_size;
    }
    // A log whose writing failed is no longer "open" for writers but its
    // handle still is; it is closed as well.
    if (state.log_open || state.log_file.is_open()) {
        dos_close(state.log_file);  // a failing close changes nothing now
        state.log_open = false;
    }
}

void end_program(int status) {
    host::host_shutdown();
    host::exit_program(status);
}

void abort_install() {
    set_colours(7, 0);
    host::console_clear_screen();
    cursor_on();
    end_program(exit_status(RunEnding::quit));
}

void end_program_with_report(int status, const std::string& line) {
    // The terminal first, so that the report is not drawn over.
    host::host_shutdown();
    std::fprintf(stderr, "%s\n", line.c_str());
    end_program(status);
}

std::string index_range(int size) {
    return " (0.." + std::to_string(size - 1) + ")";
}

void script_fault(const std::string& what) {
    end_program_with_report(exit_status(RunEnding::script_fault), "install: script fault: " + what);
}
