// The two argument readers of script steps. Each reads from the position the
// current step named and advances it, so a step's arguments are consecutive
// pool bytes and consecutive strings; an index outside its table is a fault
// of the script and ends the program with exit status 201.
#pragma once

#include <cstdint>
#include <string>

#include "install/engine/engine_state.h"
#include "install/engine/script_variables.h"

// Argument pool byte at pool_index (0..979), then pool_index + 1.
std::uint8_t next_arg_byte(EngineState& state);

// Two bytes, high then low: a base-250 branch target (a step offset).
int next_arg_target(EngineState& state);

// String entry string_index (0..249) with its trailing 0xFE fill removed,
// the script variables substituted, and, in a text holding a colon, every
// doubled backslash made single; then string_index + 1. At most 80
// characters.
std::string next_arg_string(EngineState& state);

// Sets $BOOTDRIVE from the COMSPEC environment variable.
void find_boot_drive(EngineState& state);
