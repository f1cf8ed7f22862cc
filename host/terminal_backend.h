// The backend that shows video memory on a terminal through ncursesw and reads
// its keys; the terminal is put back on every way out.
#pragma once

#include <memory>
#include <string>

#include "host/display_backend.h"

namespace host {

// Starts ncurses on the controlling terminal. Returns nullptr when standard
// input or output is not a terminal or ncurses cannot start; `problem` then
// says what the user can mend (a locale whose character set is not UTF-8),
// and is empty otherwise.
std::unique_ptr<DisplayBackend> make_terminal_backend(std::string& problem);

// Puts the terminal back from a signal handler with async-signal-safe calls
// only: writes the bytes that end the screen modes the backend set (kept
// when it started: attributes, keypad, cursor, alternate screen) and gives
// the terminal the settings it had before the backend took it (tcsetattr).
// Does nothing while the backend does not own the terminal. The backend
// registers it with host/temporary_cleanup.h while it runs.
void restore_terminal_from_signal();

}  // namespace host
