// The source file summary: the first section of every report, written while
// the modules are read (title first, one line per module as it opens, the
// headers that the scanner follows between them, the closing form feed).
#pragma once

#include <cstdio>
#include <string>

// Page header, centred "S O U R C E  F I L E  S U M M A R Y", heavy rule.
void source_summary_title(std::FILE* out);

// "Module %d: %s\t\tLast modified on: %s"; time_text (time_stamp_text) brings
// the line end. The name is written whole, whatever its length.
void source_summary_module_line(std::FILE* out, int number, const char* name,
                                const std::string& time_text);

// The form-feed line that ends the section.
void source_summary_end(std::FILE* out);
