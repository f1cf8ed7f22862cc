// The transcript of an unattended run: INSTALL_TRANSCRIPT=FILE (a host path)
// makes the engine append to FILE every line it would write to the install
// log (whether or not the script opens one), each error dialog it shows, and
// a last line with the run's outcome and exit status, also when a signal
// ends the run (written then from the signal's handler, through
// host/temporary_cleanup.h). Lines end in LF and are in UTF-8; each is on
// disk before the run goes on.
#pragma once

#include <string>
#include <string_view>

// Opens the transcript that INSTALL_TRANSCRIPT names, for appending; unset
// or empty, there is none. Returns false, with the reason in `problem`,
// when the file cannot be opened.
bool open_transcript_from_environment(std::string& problem);

// Opens `host_path` for appending (tests). False with the reason in
// `problem` when it cannot be opened.
bool open_transcript(const std::string& host_path, std::string& problem);

// Closes the transcript without a last line (tests).
void close_transcript();

bool transcript_open();

// Appends one line of code-page text (an install log line, for example).
void transcript_line(std::string_view text);

// Appends the line of an error dialog: its code, title, message lines and
// prompt, blanks around each part dropped.
void transcript_dialog(int code, std::string_view title, const std::string (&lines)[3],
                       std::string_view prompt);

// The last line: "Outcome: <what the status says> (exit status N)", then
// the file is closed.
void transcript_outcome(int status);
