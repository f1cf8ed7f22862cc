// Chooses and starts the backend of a run of the installer from the
// environment: INSTALL_KEYS set gives the headless backend with those keys
// (no terminal is touched), otherwise the terminal backend; INSTALL_SCREEN_LOG
// names a screen log. Part of the terminal library, since it may start ncurses.
#pragma once

namespace host {

// Starts the display and registers host_shutdown with atexit. Ends the
// program with a message on standard error and exit status 2 when
// INSTALL_KEYS cannot be read, the screen log cannot be opened, or no
// terminal is there to use.
void start_display();

}  // namespace host
