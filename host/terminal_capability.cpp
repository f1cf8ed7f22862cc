// The cursor-addressing check over the terminfo descriptions.
#include "host/terminal_capability.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace host {

// A terminal without cursor addressing (TERM=dumb), or one the descriptions
// do not know, would show a blank screen that still takes keys.
bool terminal_can_address_cursor(std::string& problem) {
    const char* term = std::getenv("TERM");
    const std::string name = term != nullptr ? term : "";
    if (name.empty()) {
        problem =
            "TERM is not set, so the terminal is unknown (set INSTALL_KEYS to run without one)";
        return false;
    }
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        problem = "the terminal type TERM=" + name +
                  " is not known here (set INSTALL_KEYS to run without one)";
        return false;
    }
    const char* cup = tigetstr(const_cast<char*>("cup"));
    const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!addressable) {
        problem = "the terminal type TERM=" + name +
                  " cannot place the cursor, which the screens need (set INSTALL_KEYS to run "
                  "without one)";
        return false;
    }
    return true;
}

}  // namespace host
