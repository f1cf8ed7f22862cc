// What the terminal named by TERM can do, asked of the terminal
// descriptions before the screen is taken over. Kept apart from the backend
// because the description's header defines macros (lines, columns, bell)
// that would clash with the rest of the host layer.
#pragma once

#include <string>

namespace host {

// True when TERM names a terminal that the descriptions know and that can
// address the cursor (the screens are drawn cell by cell at addressed
// places). Otherwise false, with one line of reason in `problem`.
bool terminal_can_address_cursor(std::string& problem);

}  // namespace host
