// Fuzz target: qorm's option parser over arbitrary argument lists, with a
// command file of arbitrary text that -c can name.
//
// Input: the arguments one per line, a NUL, then the text of "cmd.txt" (in
// the current directory, so that "-c cmd.txt" finds it).
#include <unistd.h>

#include <string>

#include "fuzz/fuzz_support.h"
#include "qorm/engine/options.h"
#include "qorm/engine/report_settings.h"
#include "qorm/engine/run_flags.h"

namespace {

// What the parser promises about the list and the settings it leaves.
void check_parsed_state() {
    fuzz::require(argument_count >= 0 && argument_count <= max_arguments,
                  "argument count in range");
    fuzz::require(argument_index >= 0 && argument_index <= argument_count,
                  "the parser stops inside the list");
    for (int i = 0; i < argument_count; ++i)
        fuzz::require(argument_list[i].size() <= max_argument_length,
                      "arguments hold 159 characters");
    if (argument_index < argument_count)
        fuzz::require(
            argument_list[argument_index].empty() || argument_list[argument_index][0] != '-',
            "the first file pattern does not begin with '-'");
    // An empty piece of -p (";;") is kept as an empty slot, so only the
    // count of slots is promised, not that they are all filled.
    int alternate = 0;
    for (int slot = first_alternate_path; slot < search_path_slots; ++slot)
        if (!search_paths[slot].empty()) ++alternate;
    fuzz::require(alternate <= max_alternate_paths, "at most 20 alternate paths");
    fuzz::require(report_settings.format_string.size() <= 79, "the formatting string holds 79");
    fuzz::require(report_settings.report_width == 79 || report_settings.report_width == 131,
                  "the page width is 79 or 131");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::CpuBudget budget;
    static const bool ready = [] { return chdir(fuzz::scratch_directory().c_str()) == 0; }();
    fuzz::require(ready, "the scratch directory is the current directory");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::SplitInput input = fuzz::split_at_nul(text);
    fuzz::write_file("cmd.txt", input.tail);

    reset_run_flags();
    report_settings = ReportSettings{};
    std::string_view rest = input.head;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (!append_argument(rest.substr(0, end))) break;
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    parse_options();
    check_parsed_state();
    return 0;
}
