// What an ending signal does to the installer's process. Temporary files
// that must not outlive the operation that writes them (a copy on its way
// into place, a member being extracted, a text file being rewritten) are
// tracked here; while one is tracked, or while a terminal restore or an
// ending note is registered, SIGINT, SIGTERM and SIGHUP (each unless it was
// ignored when the program started) remove every tracked file, write the
// note, put the terminal back and end the program: with status 128 + the
// signal's number when a file was removed, and otherwise by the signal
// itself (its default action), as it would have ended without this
// handling. A program that
// ends through exit() with files still tracked removes them too.
// Everything the signal path does is async-signal-safe: it reads fixed
// buffers filled before the file existed and calls unlinkat, write,
// tcsetattr, sigaction, raise and _exit only.
#pragma once

#include <string>

namespace host {

// The ending signals wait while held (sigprocmask), so that none can fall
// between the creation of a file and its tracking. Holds nest.
void hold_ending_signals();
void release_ending_signals();

// Tracks the file `name` of the directory open as `dir_fd`. The table keeps
// a duplicate of the descriptor, and the removal acts in that directory by
// that name, never by a path: a directory on the file's path exchanged for
// a link in the meantime changes nothing of what is removed. Returns a
// ticket for forget_temporary_file, or -1 when the name is empty, holds a
// '/' or is too long, the descriptor cannot be duplicated or the table (a
// handful of files) is full; the file is then not tracked.
int track_temporary_file(int dir_fd, const std::string& name);

// Stops tracking (the file was put in place or deleted). A ticket of -1 is
// ignored.
void forget_temporary_file(int ticket);

// How many files are tracked now.
int tracked_temporary_files();

// The terminal's async-signal-safe restore, called by the signal path before
// it ends the program (the terminal backend registers it while it owns the
// terminal; nullptr for none).
void set_signal_terminal_restore(void (*restore)());

// An async-signal-safe note of an ending by signal (the transcript's last
// line), given the signal's number; nullptr for none. The signal path calls
// it after removing the files and before the terminal restore.
void set_signal_ending_note(void (*note)(int signal_number));

// Calls the registered note, at most once in the program's life: for
// handlers of other signals that end the program (the terminal backend's
// for SIGQUIT and the faults). Async-signal-safe.
void note_signal_ending(int signal_number);

// Whether `signal_number` was ignored when the program started (nohup's
// SIGHUP, SIGINT and SIGQUIT of a background job): such a signal is to stay
// ignored, and no handler of the program should take it.
bool signal_ignored_at_start(int signal_number);

}  // namespace host
