// Temporary files that must not outlive the operation that writes them (a
// copy on its way into place, a member being extracted, a text file being
// rewritten). While at least one is tracked, SIGINT, SIGTERM and SIGHUP
// (each unless it was ignored when the program started) remove every
// tracked file, put the terminal back and end the program with status
// 128 + the signal's number; a program that ends through exit() with files
// still tracked removes them too. Everything the signal path does is
// async-signal-safe: it reads fixed buffers filled before the file existed
// and calls unlink, write, tcsetattr and _exit only.
#pragma once

#include <string>

namespace host {

// The ending signals wait while held (sigprocmask), so that none can fall
// between the creation of a file and its tracking. Holds nest.
void hold_ending_signals();
void release_ending_signals();

// Tracks the file at the absolute host path `host_path`. Returns a ticket
// for forget_temporary_file, or -1 when the path is too long or the table
// (a handful of files) is full; the file is then not tracked.
int track_temporary_file(const std::string& host_path);

// Stops tracking (the file was put in place or deleted). A ticket of -1 is
// ignored.
void forget_temporary_file(int ticket);

// How many files are tracked now.
int tracked_temporary_files();

// The terminal's async-signal-safe restore, called by the signal path before
// it ends the program (the terminal backend registers it while it owns the
// terminal; nullptr for none).
void set_signal_terminal_restore(void (*restore)());

}  // namespace host
