// Output that is never lost in silence: a report with a piece missing looks
// like a good one, so a write to standard output or to the temporary detail
// file that fails ends the run at once with status 1 and one line on the
// standard error stream, such as
// "ERROR: can't write the temporary file: No space left on device".
#pragma once

#include <cstdio>

inline constexpr int write_failure_status = 1;

// Writes the line for `what` ("the standard output", "the temporary file")
// with the text of the current errno, and ends the run with status 1.
[[noreturn]] void write_failed(const char* what);

// Replaces stdout by a stream over the same descriptor whose every write is
// checked as write_failed says. A terminal keeps line buffering; anything
// else gets a large buffer, the report being written in many small pieces.
// A closed pipe still ends the run by SIGPIPE where that signal is not
// ignored, as for any program at the head of `| head`.
void check_standard_output();

// A new temporary file, open for reading and writing in binary mode, in the
// directory $TMPDIR names (the system's temporary directory when it is unset
// or empty). It has no name on disk from the start, so it goes however the
// run ends. Null when it cannot be made.
std::FILE* open_temporary_file();

// Ends the run as write_failed does when `stream` has met a write error.
void check_temporary_stream(std::FILE* stream);
