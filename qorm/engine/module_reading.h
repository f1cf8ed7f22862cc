// Reading the modules that the file patterns name: each pattern searched
// in the search paths, every match read, its tokens cut ahead on other
// threads, and scanned into the symbol store in the order of the patterns.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// What the caller is told of each module as it opens, before its scan:
// where the scanner writes the module's header lines (standard output for
// the text report), the module's number among those opened, the name the
// search gave and the file's modification time.
using ModuleOpened = void (*)(std::FILE* summary, int number, const std::string& name,
                              std::time_t modified);

// Reads the modules of the command line's patterns, then those of the
// --files-from list (when one is given, which it then closes), a batch at a
// time. A pattern that matches nothing, and a module that does not open,
// is reported on the standard error stream. For the report forms other
// than text, each module is recorded in modules_read with its header lines.
void read_file_patterns(const std::vector<std::string>& file_patterns, ModuleOpened opened);
