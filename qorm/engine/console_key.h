// Single key presses from a terminal: the usage text's pause (without echo)
// and the answers of the learning dialogue (with echo).
#pragma once

#include <cstdio>

// Waits for one key on the terminal `fd` and returns it, taken at once (no
// Enter needed) and echoed or not as asked. `prompt` (if not null) is
// flushed only once the terminal is set so, so that a key typed as soon as
// the prompt shows is already taken that way. The terminal's own settings
// are restored before the return, and also when a signal ends the program
// during the wait. -1 at the end of the input.
int read_terminal_key(int fd, bool echo, std::FILE* prompt);

// One key from standard input without echo, after flushing `prompt`: from
// a terminal as above, from anything else one byte. -1 at the end of the
// input.
int read_key_silently(std::FILE* prompt);
