// What every report section shares: the page header, rule lines, centred
// section titles, the form-feed line, the formatting string and the
// reference lists grouped by module. Widths and characters come from
// report_settings.
#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "qorm/engine/reference_list.h"

// Indexes of the section title table.
enum SectionTitle {
    global_variables_title = 0,
    function_summary_title = 1,
    functions_title = 2,
    source_file_summary_title = 3,
};

// The title text of an index of the table above.
const char* section_title_text(int index);

// Banner line, date line with print_stamp, and the empty line that the
// stamp's own line end leaves.
void page_header(std::FILE* out);

// report_width - 1 copies of c and a line end.
void rule_line(std::FILE* out, char c);
void heavy_rule(std::FILE* out);
void light_rule(std::FILE* out);
// The same lines appended to a text.
void append_rule_line(std::string& text, char c);
void append_heavy_rule(std::string& text);
void append_light_rule(std::string& text);

// Page header, the title centred in report_width, a heavy rule.
void section_title(std::FILE* out, int index);

// "\f\n": the last line of every section.
void form_feed_line(std::FILE* out);

// The blank and form-feed lines that format_string asks for: the string is
// read in pairs, the second character of a pair decides ('n' a line with
// one blank, 'f' a form-feed line, others nothing).
void append_format_string_lines(std::string& text);

// The columns of one reference entry.
inline constexpr int reference_entry_width = 7;

// The width of the field "{%-12s}" that a module's name is shown in before
// its references, its functions and its calls.
inline constexpr int module_field_width = 12;

// The most one entry takes: the mark and up to 10 digits, and room for the
// conversion to work in.
inline constexpr std::size_t reference_entry_room = 12;

// One reference entry in reference_entry_width columns: '*' for an
// assignment (negative line), else a blank, then the line number
// left-aligned in the other 6 (a longer one whole). It is written at `at`,
// which has reference_entry_room characters of room; returns its end.
char* put_reference_entry(char* at, int recorded_line);

// Appends the entries, oldest first as given, in groups of consecutive
// entries of one module, each group on a new line headed by the module name
// from module_name; long groups wrap at report_width with 24 blanks of
// indent. The last line is left open for the caller to end.
void append_reference_list_lines(std::string& text, std::span<const LineRef> entries,
                                 const std::function<std::string_view(int)>& module_name);
