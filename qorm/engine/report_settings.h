// Report settings: the page width, the rule characters, the formatting
// string and the print stamp. The options and the program's setup fill them
// once before the first module is read; the report writer only reads them.
#pragma once

#include <cstddef>
#include <string>

// The page widths: an 80-column page, and a 132-column one with -w. The
// report keeps off the last column, where a printer or a terminal would
// wrap.
inline constexpr int default_report_width = 79;
inline constexpr int wide_report_width = 131;

// The longest formatting string kept (-f).
inline constexpr std::size_t format_string_limit = 79;

struct ReportSettings {
    int report_width = default_report_width;  // wide_report_width with -w
    char heavy_rule_char = '=';               // -e
    char light_rule_char = '-';               // -d
    std::string format_string;                // -f, at most format_string_limit characters
    std::string print_stamp;                  // 24 characters and a line end, see time_stamp.h
};

// The one instance of the run.
extern ReportSettings report_settings;
