// The shared frame of the report. Nothing here counts lines: the report is
// paginated by section, each one opening with the page header and closing
// with a form-feed line.
#include "qorm/report/framing.h"

#include <cstdlib>
#include <cstring>

#include "qorm/report/report_settings.h"

namespace {

const char* const section_titles[4] = {
    "G L O B A L  V A R I A B L E S / C O N S T A N T S",
    "F U N C T I O N  S U M M A R Y",
    "F U N C T I O N S",
    "S O U R C E  F I L E  S U M M A R Y",
};

const char* header_indent() {
    return report_settings.report_width == 131 ? "                          " : "";
}

void write_blanks(std::FILE* out, int count) {
    for (int i = 0; i < count; ++i) std::fputc(' ', out);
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
    for (int i = 0; i < report_settings.report_width - 1; ++i) std::fputc(c, out);
    std::fputc('\n', out);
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

void format_string_lines(std::FILE* out) {
    const std::string& text = report_settings.format_string;
    // The first character of each pair is the backslash the user typed and is
    // never looked at; pairs start no later than position 79.
    for (std::size_t start = 0; start + 1 < text.size() && start < 80; start += 2) {
        char kind = text[start + 1];
        if (kind == 'n')
            std::fputs(" \n", out);
        else if (kind == 'f')
            std::fputs("\f\n", out);
    }
}

void reference_entry(std::FILE* out, int signed_line) {
    std::fprintf(out, "%c%-6d", signed_line < 0 ? '*' : ' ', std::abs(signed_line));
}

void reference_list_lines(std::FILE* out, std::span<const ReferenceEntry> entries,
                          const std::function<std::string_view(int)>& module_name) {
    bool have_module = false;
    int last_module = 0;
    int col = 0;
    for (const ReferenceEntry& entry : entries) {
        if (!have_module || entry.module_index != last_module) {
            have_module = true;
            last_module = entry.module_index;
            std::string_view name = module_name(entry.module_index);
            std::fprintf(out, "\n        {%-12.*s}  ", static_cast<int>(name.size()), name.data());
            // 25, one past the 24 characters written: the wrap test below relies
            // on it to fit 7 entries in 79 columns and 15 in 131.
            col = 25;
        }
        col += 7;
        if (col > report_settings.report_width) {
            std::fputs("\n                        ", out);
            col = 31;
        }
        reference_entry(out, entry.line);
    }
}
