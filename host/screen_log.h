// The screen log (INSTALL_SCREEN_LOG): snapshots of the screen appended to a
// file, each as a line "--- screen N ---", 25 lines of the screen's text
// (80 characters, UTF-8) and 25 lines of 160 upper-case hexadecimal digits,
// the attribute of each cell.
#pragma once

#include <string>

#include "host/video_memory.h"

namespace host {

// The text of snapshot `number` of `screen`.
std::string format_screen_snapshot(const VideoMemory& screen, int number);

// Starts appending snapshots to `path`. Returns false, with the reason in
// `error`, when the file cannot be opened for appending.
bool screen_log_open(const std::string& path, std::string& error);

// Appends a snapshot of the screen when a log is open; numbers count from 1.
void screen_log_snapshot();

// Stops logging (closing the file), for tests and the end of the run.
void screen_log_close();

}  // namespace host
