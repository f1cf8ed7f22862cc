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

}  // namespace host
