// The shared frame of the report. Nothing here counts lines: the report is
// paginated by section, each one opening with the page header and closing
// with a form-feed line.
#include "qorm/report/framing.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qorm/engine/report_settings.h"

namespace {

const char* const section_titles[4] = {
    "G L O B A L  V A R I A B L E S / C O N S T A N T S",
    "F U N C T I O N  S U M M A R Y",
    "F U N C T I O N S",
    "S O U R C E  F I L E  S U M M A R Y",
};

const char* header_indent() {
    return report_settings.report_width == wide_report_width ? "                          " : "";
}

// `count` copies of c, written a buffer at a time rather than a character
// at a time: rules and entries make up most of a large report.
void write_run(std::FILE* out, char c, int count) {
    char run[256];
    std::memset(run, c, sizeof run);
    while (count > 0) {
        const int now = count < static_cast<int>(sizeof run) ? count : static_cast<int>(sizeof run);
        std::fwrite(run, 1, static_cast<std::size_t>(now), out);
        count -= now;
    }
}

void write_blanks(std::FILE* out, int count) {
    write_run(out, ' ', count);
}

}  // namespace

const char* section_title_text(int index) {
    if (index < 0 || index > 3) return "";
    return section_titles[index];
}

void page_header(std::FILE* out) {
    std::fprintf(out, "%s       Qorm C cross ref utility v3.2", header_indent());
    std::fprintf(out, "\n%s                      Printed on: %s\n", header_indent(),
                 report_settings.print_stamp.c_str());
}

void rule_line(std::FILE* out, char c) {
    write_run(out, c, report_settings.report_width - 1);
    std::fputc('\n', out);
}

void append_rule_line(std::string& text, char c) {
    text.append(static_cast<std::size_t>(std::max(report_settings.report_width - 1, 0)), c);
    text += '\n';
}

void append_heavy_rule(std::string& text) {
    append_rule_line(text, report_settings.heavy_rule_char);
}

void append_light_rule(std::string& text) {
    append_rule_line(text, report_settings.light_rule_char);
}

void heavy_rule(std::FILE* out) {
    rule_line(out, report_settings.heavy_rule_char);
}

void light_rule(std::FILE* out) {
    rule_line(out, report_settings.light_rule_char);
}

void section_title(std::FILE* out, int index) {
    page_header(out);
    const char* title = section_title_text(index);
    write_blanks(out, (report_settings.report_width - static_cast<int>(std::strlen(title))) / 2);
    std::fprintf(out, "%s\n", title);
    heavy_rule(out);
}

void form_feed_line(std::FILE* out) {
    std::fputs("\f\n", out);
}

void append_format_string_lines(std::string& text) {
    const std::string& format = report_settings.format_string;
    // The first character of each pair is the backslash the user typed and is
    // never looked at; pairs start no later than the longest string kept.
    for (std::size_t start = 0; start + 1 < format.size() && start <= format_string_limit;
         start += 2) {
        char kind = format[start + 1];
        if (kind == 'n')
            text += " \n";
        else if (kind == 'f')
            text += "\f\n";
    }
}

char* put_reference_entry(char* at, int recorded_line) {
    // "%c%-6d" of the mark and the line, formatted by hand: the blanks that
    // pad a short number go down first and the digits over them.
    std::memcpy(at, "       ", reference_entry_width);
    at[0] = is_assigned_line(recorded_line) ? '*' : ' ';
    const unsigned line = line_number_of(recorded_line);
    char* end = std::to_chars(at + 1, at + reference_entry_room, line).ptr;
    return std::max(end, at + reference_entry_width);
}

namespace {

// A module's group of references begins "        {%-12s}  ", 24 characters,
// and its wrapped lines are indented as far.
constexpr int reference_list_indent = 8 + 1 + module_field_width + 1 + 2;

}  // namespace

void append_reference_list_lines(std::string& text, std::span<const LineRef> entries,
                                 const std::function<std::string_view(int)>& module_name) {
    static constexpr std::string_view wrap = "\n                        ";
    static_assert(wrap.size() == 1 + reference_list_indent);
    std::size_t i = 0;
    while (i < entries.size()) {
        const int module = entries[i].module_index;
        std::size_t group_end = i + 1;
        while (group_end < entries.size() && entries[group_end].module_index == module) ++group_end;
        std::string_view name = module_name(module);
        // "\n        {%-12.*s}  ": the name stops at a NUL as printf's would.
        name = name.substr(0, name.find('\0'));
        text += "\n        {";
        text += name;
        if (name.size() < module_field_width) text.append(module_field_width - name.size(), ' ');
        text += "}  ";
        // One past the characters written: the wrap test below relies on it
        // to fit 7 entries in 79 columns and 15 in 131.
        int col = reference_list_indent + 1;
        // The group's entries are written straight into room made for each
        // with a wrap before it, and the text trimmed after.
        const std::size_t start = text.size();
        text.resize(start + (group_end - i) * (wrap.size() + reference_entry_room));
        char* at = text.data() + start;
        for (; i < group_end; ++i) {
            col += reference_entry_width;
            if (col > report_settings.report_width) {
                at = std::copy(wrap.begin(), wrap.end(), at);
                // The entry written after the indent is counted already.
                col = reference_list_indent + reference_entry_width;
            }
            at = put_reference_entry(at, entries[i].line);
        }
        text.resize(static_cast<std::size_t>(at - text.data()));
    }
}
