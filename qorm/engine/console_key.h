// Single key presses from standard input, for the usage text's pause.
#pragma once

// Waits for one key and returns it, without echo: from a terminal the key
// is taken at once (no Enter needed) and not shown; from anything else one
// byte is read. Returns -1 at the end of the input.
int read_key_silently();
