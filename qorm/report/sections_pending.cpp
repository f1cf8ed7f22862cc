// Frames of the sections until they read the symbol store.
#include "qorm/report/framing.h"
#include "qorm/report/report_sections.h"

// Puts out bare sections with no records in them: a section title, or for the call tree just the
// page header, and then the form-feed line that ends the section.
void write_global_section(std::FILE* out) {
  section_title(out, global_variables_title);
  light_rule(out);
  form_feed_line(out);
}
void write_function_summary(std::FILE* out) {
  section_title(out, function_summary_title);
  form_feed_line(out);
}
void write_verbose_functions(std::FILE* out) {
  section_title(out, functions_title);
  form_feed_line(out);
}
void write_call_tree(std::FILE* out) {
  page_header(out);
  form_feed_line(out);
}
