// The source file summary's lines. The driver writes the title and module
// lines, the scanner the header lines.
#include "qorm/report/source_summary.h"

#include "qorm/report/framing.h"

void source_summary_title(std::FILE* out) {
    section_title(out, source_file_summary_title);
}

void source_summary_module_line(std::FILE* out, int number, const char* name,
                                const std::string& time_text) {
    std::fprintf(out, "Module %d: %s\t\tLast modified on: %s", number, name, time_text.c_str());
}

void source_summary_header_line(std::FILE* out, int depth, const char* name) {
    for (int i = 0; i < depth; ++i) std::fputs("  ", out);
    std::fprintf(out, "Header: %s\n", name);
}

void source_summary_unopened_header(std::FILE* out, const char* name) {
    std::fprintf(out, "* * * Unable to open: %s\n", name);
}

void source_summary_end(std::FILE* out) {
    form_feed_line(out);
}
