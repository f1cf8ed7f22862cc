// Report settings: the page width, the rule characters, the formatting
// string and the print stamp. The options and the program's setup fill them
// once before the first module is read; the report writer only reads them.
#pragma once

#include <string>

struct ReportSettings {
    int report_width = 79;       // 79 for 80-column pages, 131 with -w
    char heavy_rule_char = '=';  // -e
    char light_rule_char = '-';  // -d
    std::string format_string;   // -f; the driver keeps at most 79 characters
    std::string print_stamp;     // 24 characters and a line end, see time_stamp.h
};

// The one instance of the run.
extern ReportSettings report_settings;
