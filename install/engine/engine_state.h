// The engine state: one record for the whole run of the interpreter, holding
// where the script is, the return stack of its calls, the results that later
// steps test, the script variables and the viewer colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include "host/dos_files.h"
#include "install/engine/script_variables.h"

inline constexpr int return_stack_limit = 4;  // deepest nesting of calls
// Entry n of the return stack belongs to the nth open call; entry 0 to none.
inline constexpr std::size_t return_stack_slots = return_stack_limit + 1;

struct EngineState {
    // Byte offset of the current step. An int holds every branch target the
    // arguments can give (up to 255 * 250 + 255) as it is, so a target above
    // the table ends the run.
    int step_pointer = 0;
    int pool_index = 0;    // next argument byte
    int string_index = 0;  // next string entry
    // Return points of the open calls, entries 1..return_depth.
    std::array<int, return_stack_slots> return_stack{};
    int return_depth = 0;  // 0..return_stack_limit
    // What DOS returned for the last program run: exit code in the low byte,
    // how it ended in the high byte.
    std::uint16_t exit_code = 0;
    bool contains_flag = false;       // result of the last TESTCONTAINS
    bool exists_flag = false;         // result of the last TESTEXISTS
    std::int32_t required_space = 0;  // bytes CHECKSPACE demands
    // The install log; open from OPENLOG to the end of the run.
    DosFile log_file;
    bool log_open = false;
    ScriptVariables variables;
    std::uint8_t viewer_text_fg = 7;
    std::uint8_t viewer_text_bg = 0;
    std::uint8_t viewer_status_fg = 0;
    std::uint8_t viewer_status_bg = 7;
    // Live only while run_script runs.
    bool stop = false;            // set by END
    bool background_set = false;  // set by BACKGROUND, tested by REPAINT
};

// The one engine state of the program.
EngineState& engine_state();

// Puts every field back to its initial value (closing nothing).
void reset_engine_state();
