// Running another program while the installer waits: the split of a RUN or
// RUNSHELL command into program and parameter text, the start of the program
// through the emulated drives, the mapping of a failure to start onto the
// error dialog with its retry, and the child's exit code for CALLIFEXIT.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "install/engine/engine_state.h"

// What a command names: the DOS path of the program and its parameter text.
struct ProgramCommand {
    std::string program;
    std::string parameters;
};

// Splits a command. Leading blanks are dropped; without the shell the
// program is the text before the first blank and the parameters the text
// after it; through the shell the program is boot_drive + "COMMAND.COM" and
// the parameters "/C " and the whole command (cut to 80 characters).
ProgramCommand split_command(std::string_view command, bool through_shell,
                             std::string_view boot_drive);

// What a start attempt gave.
struct ExecResult {
    int error = 0;                // the DOS code of the start: 0 = the program ran
    std::uint16_t exit_code = 0;  // when it ran: exit status low, how it ended high
};

// Starts `program` (a DOS path resolved on the emulated drives, in full with
// its extension: no PATH search, no added extension) with the parameter text
// split into words at blanks, directly (no host shell), in the current
// directory of the emulated machine, and waits for it. While it runs the
// terminal belongs to it. The high byte of the exit code is 0 for a normal
// end, 1 when Ctrl-C (SIGINT) ended it and 2 for any other signal.
// Errors: 2 the file does not exist, 3 its directory or drive does not,
// 5 it is a directory or not executable, 8 no memory to start it,
// 11 the host cannot run its format.
ExecResult exec_program(const std::string& program, const std::string& parameters);

// The dialog code for a start error: 220 for 2 and 3, 224 for 8, else the error.
int exec_error_code(int error);

// The whole RUN / RUNSHELL step: returns once the program ran (exit_code
// set); a failure to start shows the error dialog with the program's path,
// retries on answer 227 and ends the installation on any other answer.
void run_program(EngineState& state, std::string_view command, bool through_shell);
