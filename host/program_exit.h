// The one way the installer's process ends (DOS function 4Ch): whatever has
// to know the exit status (a transcript, for example) asks to be told, and
// is told once, before the process goes.
#pragma once

namespace host {

// Called with the exit status just before the process ends.
using ExitListener = void (*)(int status);

// Adds a listener; listeners run in the order they were added. At most a
// handful are kept; more are ignored.
void on_program_exit(ExitListener listener);

// Tells every listener the status (each once, even when a listener itself
// ends the program), then ends the process by exit(status), so that the
// atexit work (the terminal put back, the last screen logged) still runs.
[[noreturn]] void exit_program(int status);

}  // namespace host
