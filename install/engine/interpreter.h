// The script interpreter: runs the carried script step by step, and the three
// ways a run ends early (quit after an error dialog, a fault in the script,
// a restart step).
#pragma once

#include <cstdint>
#include <string>

#include "install/engine/engine_state.h"
#include "install/engine/opcodes.h"
#include "install/engine/script_image.h"

// Runs the script from its first step until END or until the step pointer
// leaves the step table, then closes the install log when it is open.
void run_script();

// Reads the step at state.step_pointer into pool_index and string_index and
// returns its opcode. A step that does not lie wholly inside the step table
// is a fault of the script (exit status 201).
std::uint8_t read_step(EngineState& state);

// The sub-steps of a block step (INSTALLFILES, MODIFYFILE, MENU): moves
// step_pointer to each step after the current one, reads it and hands its
// opcode to `sub_step`, until sub_step returns false. step_pointer is then
// left on the step that ended the block, for the loop's own step to pass.
template <typename SubStep>
void for_each_block_step(EngineState& state, SubStep&& sub_step) {
    do {
        state.step_pointer += step_size;
    } while (sub_step(static_cast<Opcode>(read_step(state))));
}

// Sets step_pointer so that the loop's +4 lands on target.
void jump_to(EngineState& state, int target);

// A call as CALL makes it: when fewer than four calls are open, pushes the
// current step and jumps to target; otherwise does nothing.
void call_target(EngineState& state, int target);

// Ends the installation after a "quit" answer: grey on black, whole screen
// cleared, cursor shown, exit status 1 (RunEnding::quit), so that whoever
// started the installer can tell it from a finished one. Does not return.
[[noreturn]] void abort_install();

// Stops at once on a fault of the script: one line "install: script fault:
// <what>" on standard error, the terminal restored, the screen not cleared,
// exit status 201. Does not return.
[[noreturn]] void script_fault(const std::string& what);

// " (0..<size - 1>)": the indexes of a table of `size` entries, as a fault
// report names them.
std::string index_range(int size);

// Ends the program as end_program does, writing `line` to standard error
// once the terminal is restored. Does not return.
[[noreturn]] void end_program_with_report(int status, const std::string& line);

// Ends the program with the given status after the end-of-run work of the
// display (terminal restored, last screen logged). Does not return.
[[noreturn]] void end_program(int status);
