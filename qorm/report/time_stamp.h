// Time stamps of the report: the print stamp of every page header and the
// modification times of the source file summary share one 24-character form.
#pragma once

#include <ctime>
#include <string>

// "Www Mmm dd hh:mm:ss yyyy" in local time, followed by a line end.
std::string time_stamp_text(std::time_t when);

// The stamp of the current time. When the environment variable
// QORM_FIXED_TIME holds a number of seconds since the epoch, that moment is
// used instead; it exists only so that tests get reproducible reports.
std::string current_print_stamp();
