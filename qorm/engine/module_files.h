// The modules a run read, as the source file summary lists them, kept as
// records for the report forms that are not text (JSON): the text report
// writes its lines while reading and keeps nothing.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// A header line of the summary: "Header: name" indented two blanks per
// level, or "* * * Unable to open: name".
struct HeaderFile {
    std::string name;  // as written in the #include line
    int depth = 0;     // 1 for a header of the module itself; 0 when not opened
    bool opened = false;
};

struct ModuleFile {
    int number = 0;                   // as in "Module %d:"
    std::string name;                 // the name the directory search matched
    std::string path;                 // where it was found: the search path's text and the name
    std::time_t modified = -1;        // -1 when unknown
    std::int16_t module_index = 0;    // its entry in the module table
    std::vector<HeaderFile> headers;  // in the order the summary lists them
};

extern std::vector<ModuleFile> modules_read;

// Adds the header lines that the scanner wrote for one module (the text of
// the summary between its module line and the next) to its record.
void add_header_lines(ModuleFile& module, std::string_view lines);

void reset_module_files();
