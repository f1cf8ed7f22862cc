// Fuzz target: qorm's scanner and recogniser over arbitrary bytes taken as a
// module and two headers it may include, followed by every report section,
// once without and once with Windows mode, and then without it again: the
// third report must equal the first, since nothing of one run may reach the
// next.
//
// Input: one option byte, then the module text, a NUL, the text of "h.h", a
// NUL and the text of "g.h". Option bits: 1 follows <...> includes (-i),
// 2 leaves "..." includes alone (-n), 4 lists functions without a line of
// origin (-o), 8 gives 132-column pages (-w), 16 sets a formatting string (-f).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "qorm/engine/detail_file.h"
#include "qorm/engine/report_settings.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/scanner.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/source_summary.h"

namespace {

const std::string words_directory = std::string(PROJECT_SOURCE_DIR) + "/qorm/words/";

// The store holds pointers into its own trees and the reserved words grow
// with every type name learnt, so each pass starts from nothing as a run of
// the program does.
void start_run(std::uint8_t options, bool windows) {
    reset_reserved_words();
    reset_symbol_store();
    reset_run_flags();
    reset_scan_state();
    fuzz::require(read_word_file(words_directory + "res_word.txt"), "res_word.txt readable");
    if (windows)
        fuzz::require(read_word_file(words_directory + "win_res.txt"), "win_res.txt readable");
    windows_mode = windows;
    include_angle_headers = (options & 1) != 0;
    include_quoted_headers = (options & 2) == 0;
    list_unoriginated = (options & 4) != 0;
    report_settings = ReportSettings{};
    report_settings.report_width = (options & 8) != 0 ? 131 : 79;
    if ((options & 16) != 0) report_settings.format_string = "\\f\\n";
    report_settings.print_stamp = "Tue Dec 22 01:00:00 2026\n";
    search_paths[1] = "./";
    fuzz::require(open_detail_file(), "a detail file");
    module_table_add("[unknown]");
}

// The report (standard output's part of a run) of one pass.
std::string qorm_pass(std::uint8_t options, bool windows) {
    start_run(options, windows);
    char* report = nullptr;
    std::size_t report_size = 0;
    std::FILE* out = open_memstream(&report, &report_size);
    fuzz::require(out != nullptr, "a report stream");
    source_summary_title(out);
    std::FILE* module = std::fopen("m.c", "r");
    fuzz::require(module != nullptr, "the module opens");
    modules_opened = 1;
    any_module_opened = true;
    module_being_read = "m.c";
    source_summary_module_line(out, 1, "m.c", "Tue Dec 22 01:00:00 2026\n");
    current_module = module_table_add("m.c");
    scan_module(module, out);
    std::fclose(module);
    source_summary_end(out);
    global_variables_section(out);
    function_summary_section(out);
    verbose_section(out);
    call_tree_section(out);
    close_detail_file();
    std::fclose(out);
    std::string text(report, report_size);
    std::free(report);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::CpuBudget budget;
    static const bool ready = [] { return chdir(fuzz::scratch_directory().c_str()) == 0; }();
    fuzz::require(ready, "the scratch directory is the current directory");
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const fuzz::SplitInput module = fuzz::split_at_nul(text);
    const fuzz::SplitInput headers = fuzz::split_at_nul(module.tail);
    fuzz::write_file("m.c", module.head);
    fuzz::write_file("h.h", headers.head);
    fuzz::write_file("g.h", headers.tail);
    const std::string plain = qorm_pass(options, false);
    qorm_pass(options, true);
    fuzz::require(qorm_pass(options, false) == plain, "a run leaves nothing behind for the next");
    return 0;
}
