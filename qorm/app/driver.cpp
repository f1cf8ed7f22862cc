// The top level of the qorm program: the usage text, the setup, one pass
// over the file patterns, then the report in the form asked for or the
// learning dialogue.
#include "qorm/app/driver.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "host/program_path.h"
#include "qorm/engine/console_key.h"
#include "qorm/engine/detail_file.h"
#include "qorm/engine/files_from.h"
#include "qorm/engine/long_options.h"
#include "qorm/engine/module_reading.h"
#include "qorm/engine/options.h"
#include "qorm/engine/out_of_memory.h"
#include "qorm/engine/report_settings.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/engine/thread_count.h"
#include "qorm/engine/word_learning.h"
#include "qorm/report/report_forms.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/source_summary.h"
#include "qorm/report/time_stamp.h"

namespace {

const char* const usage_first_page[] = {
    "\n\n              Qorm - C language cross reference utility. v3.2",
    "",
    "  Qorm reads any number of C modules and then sends to standard output:",
    "     o A list of global variables and constants.",
    "     o A summary listing of the module's functions.",
    "     o A verbose list of the functions.",
    "     o A tree of the functions calling hierarchy.\n",
    "  Usage: qorm [-x t s w l i n f p m o c] sourcefilespec1 [sourcefilespec2...]",
    "     -x     Output only the cross reference--no tree.",
    "     -t     Output only the tree--no cross reference.",
    "     -s     Output function summary only.",
    "     -w     Change output line length to 132 columns (80 is default).",
    "     -l     Add new words to the reserved word file from qorm'ed modules.",
    "     -i     Qorm's include files inclosed in '<>'.",
    "     -n     Don't qorm include files inclosed in \"\" (qorm is default).",
    "     -f     Outputs a formatting string of '\\f' and '\\n' after each function's",
    "            cross-reference.",
    "     -p     Alternate path in which to search for source and header files.",
    "     -m     Ignore windows' reserved words & use alt. \"main\" for tree output.\n",
};

const char* const usage_second_page[] = {
    "\n\n     -o     Include in the verbose section listing those funtions that do not",
    "            have a line-of-origin.",
    "     -c     Reads the commands from the text file following the command.",
    "     -e     Replace the '=' separator with the following character.",
    "     -d     Replace the '-' separator with the following character.",
};

// The long options, listed by --help only: the usage text of a run without
// arguments stays as it always was.
const char* const long_option_lines[] = {
    "",
    "  Long options (anywhere on the command line):",
    "     --tree=full|brief  brief: each function's callees drawn once, later",
    "                        appearances marked [see above]",
    "     --root=NAME[,NAME] draw the tree from these functions instead of main",
    "     --depth=N          draw N levels below the roots; cut nodes end in [...]",
    "     --files-from=FILE  read file patterns one a line from FILE (- for standard",
    "                        input), after those of the command line, without limit",
    "     --format=text|json|dot  the report, one JSON document, or the call graph",
    "                        for Graphviz (qorm --format=dot '*.c' | dot -Tsvg)",
    "     --threads=N        work with N threads (default: the processors qorm may",
    "                        run on); the output is the same at every count",
    "  Environment: TMPDIR, the directory of the temporary file.",
};

// The usage text. The pause between its pages waits for one key; --help
// leaves it out, since whoever asks for help by name wants it all at once.
void write_usage(bool pause) {
    for (const char* line : usage_first_page) std::printf("%s\n", line);
    std::fputs(" More...", stdout);
    if (pause) read_key_silently(stdout);
    for (const char* line : usage_second_page) std::printf("%s\n", line);
    if (!pause)
        for (const char* line : long_option_lines) std::printf("%s\n", line);
}

// Exit status for a long option with a bad value.
constexpr int bad_option_status = 2;

bool text_report() {
    return long_options.format == ReportFormat::text;
}

// The text report's line for each module of the source file summary.
void summary_line(std::FILE* summary, int number, const std::string& name, std::time_t modified) {
    source_summary_module_line(summary, number, name.c_str(), time_stamp_text(modified));
}

void write_report_sections() {
    if (long_options.format == ReportFormat::json) {
        json_report(stdout);
        return;
    }
    if (long_options.format == ReportFormat::dot) {
        dot_graph(stdout);
        return;
    }
    if (learn_mode) {
        learn_words(stdin, stdout);
        return;
    }
    report_sections(stdout, thread_count);
}

}  // namespace

int run_qorm(int argc, char** argv) {
    if (argc <= 1) {
        write_usage(true);
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        write_usage(false);
        return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("Qorm - C language cross reference utility. v3.2\n");
        return 0;
    }
    if (!take_long_options(argc, argv, stderr)) return bad_option_status;
    if (long_options.files_from_given && !open_files_from(long_options.files_from, stderr))
        return bad_option_status;
    install_out_of_memory_handler();
    if (!open_detail_file()) {
        std::fputs("\n\aERROR: Can't open temporary output file...terminating...\n", stderr);
        return 0;
    }
    reset_symbol_store();
    reset_run_flags();
    module_table_add("[unknown]");

    std::vector<std::string> args(argv + 1, argv + argc);
    thread_count = long_options.threads != 0 ? long_options.threads : available_processors();
    for (const std::string& arg : args) {
        if (!append_argument(arg)) {
            std::fprintf(stderr, "\n\aERROR: More than %d arguments--extra ignored.\n",
                         max_arguments);
            suggest_files_from(stderr);
            break;
        }
    }
    parse_options();
    if (learn_mode && !text_report()) {
        std::fprintf(stderr, "qorm: --format=%s does not go with -l, which writes no report\n",
                     long_options.format == ReportFormat::json ? "json" : "dot");
        return bad_option_status;
    }
    if (long_options.format == ReportFormat::json) prepare_json_report();

    // This host's program path has no drive: slot 1 is the current
    // directory, which keeps the -p slots behind it reachable.
    search_paths[1] = "./";
    home_directory = program_directory();

    load_word_file(home_directory, "res_word.txt");
    if (windows_mode) load_word_file(home_directory, "win_res.txt");

    report_settings.print_stamp = current_print_stamp();
    if (text_report()) source_summary_title(stdout);

    std::vector<std::string> file_patterns;
    for (; argument_index < argument_count; ++argument_index)
        file_patterns.push_back(argument_list[argument_index]);
    read_file_patterns(file_patterns, text_report() ? summary_line : nullptr);

    if (text_report()) source_summary_end(stdout);
    // A JSON document or a graph is written even when no module opened, so
    // that whoever reads it finds an empty one rather than nothing.
    if (any_module_opened || !text_report()) write_report_sections();
    std::fflush(stdout);
    close_detail_file();
    return 0;
}
