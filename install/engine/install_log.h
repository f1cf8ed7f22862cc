// The install log: the OPENLOG step creates it, and every change the
// installer makes is written to it as one line ending in CR LF at the moment
// it happens.
#pragma once

#include <string_view>

#include "install/engine/engine_state.h"

// Writes `line` and CR LF to the log when state.log_open is set. A write
// that fails (or stores fewer bytes) clears log_open, so that no later line
// is attempted; the file stays open for run_script to close. The line goes
// to the transcript too, when there is one, log or no log.
void write_log_line(EngineState& state, std::string_view line);

// The line texts, so that every writer spells them alike.
inline constexpr std::string_view log_created_directory = "Created directory: ";
inline constexpr std::string_view log_directory_exists = "Directory exists: ";
inline constexpr std::string_view log_copied_file = "Copied file: ";
inline constexpr std::string_view log_extracted_file = "Extracted file: ";

// OPENLOG (63): S file name. Creates the log, emptying an existing file;
// log_open is set on success and left as it was on failure. (Declared with
// the other handlers in step_handlers.h.)
void step_openlog(EngineState& state);
