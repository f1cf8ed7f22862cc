// The module records, and reading back the scanner's header lines.
#include "qorm/engine/module_files.h"

// Cuts the scanner's summary text into lines and appends a record to the module for each header
// line recognised, in the order read.
std::vector<ModuleFile> modules_read;

namespace {

constexpr std::string_view opened_head = "Header: ";
constexpr std::string_view unopened_head = "* * * Unable to open: ";

}  // namespace

void add_header_lines(ModuleFile& module, std::string_view lines) {
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        // Without a last newline, end is npos and end + 1 would wrap to 0, so the loop would never
        // finish.
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
        HeaderFile header;
        std::size_t indent = 0;
        // Blanks count in pairs: four before "Header: " give depth 2, and an odd one left over
        // makes the line match neither head.
        while (indent + 1 < line.size() && line[indent] == ' ' && line[indent + 1] == ' ')
            indent += 2;
        if (line.substr(indent).starts_with(opened_head)) {
            header.name = std::string(line.substr(indent + opened_head.size()));
            header.depth = static_cast<int>(indent / 2);
            header.opened = true;
        } else if (line.starts_with(unopened_head)) {
            header.name = std::string(line.substr(unopened_head.size()));
        } else {
            continue;
        }
        module.headers.push_back(std::move(header));
    }
}

void reset_module_files() {
    modules_read.clear();
}
