// Command files (-c): texts of white-space separated items that are appended
// to the argument list and then taken like command-line arguments.
#pragma once

#include <string_view>

// Appends the items of the named file (opened as written, relative to the
// current directory) to argument_list. An item longer than 159 characters is
// read as several items. When the list fills up before the end of the file,
// the four truncation lines go to standard output and reading stops.
// False, after "Unable to open command file: %s\n" on the standard error
// stream, when the file cannot be opened (a directory cannot be opened).
bool read_command_file(std::string_view name);
