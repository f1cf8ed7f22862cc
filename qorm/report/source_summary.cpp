// The source file summary's lines. The driver writes the title and module
// lines; the include handling writes the header lines between them.
#include "qorm/report/source_summary.h"

#include "qorm/report/framing.h"

void source_summary_title(std::FILE* out) {
    section_title(out, source_file_summary_title);
}

void source_summary_module_line(std::FILE* out, int number, const char* name,
                                const std::string& time_text) {
    std::fprintf(out, "Module %d: %s\t\tLast modified on: %s", number, name, time_text.c_str());
}

void source_summary_end(std::FILE* out) {
    form_feed_line(out);
}
