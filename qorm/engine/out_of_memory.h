// The memory-exhaustion stop of qorm: every failed allocation of the run
// ends it with the same five-line message.
#pragma once

// Writes the five lines to the standard error stream (naming
// module_being_read, or "(null)" before the first module) and ends the run
// with exit status 0.
[[noreturn]] void out_of_memory();

// Makes every failed operator new of the run call out_of_memory() instead of
// throwing. The driver installs it before it allocates anything.
void install_out_of_memory_handler();
