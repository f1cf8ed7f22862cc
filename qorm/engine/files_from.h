// --files-from: file patterns read one a line from a file or from standard
// input, without the 200-argument limit of the command line. The lines are
// taken one at a time as the driver reaches them, so a list of any length
// costs the memory of one line.
#pragma once

#include <cstdio>
#include <string>

// Opens the list that --files-from names ("-" is standard input). False,
// after one line on `errors` naming the option, when it cannot be read:
// missing, a directory, or refused by the system. A FIFO is fine here, as
// `--files-from=<(find ...)` gives one.
bool open_files_from(const std::string& name, std::FILE* errors);

// The next pattern of the list: a line without its line end (LF or CR LF),
// blank lines (nothing but blanks and tabs) skipped. False at the end of the
// list, or when none was opened. A read error writes one line on `errors`
// and ends the run with status 1: the modules after it would be missing from
// a report that looked whole.
bool next_listed_pattern(std::string& pattern, std::FILE* errors);

// Closes the list (standard input stays open).
void close_files_from();

// The line that follows the message about more than 200 arguments: how to
// read more files.
void suggest_files_from(std::FILE* errors);
