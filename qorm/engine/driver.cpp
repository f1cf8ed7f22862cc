// The main program of qorm: setup, one pass over the file patterns,
// then the report sections or the learning dialogue.
#include "qorm/engine/driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/dir_search.h"
#include "host/dos_path.h"
#include "host/file_time.h"
#include "host/program_path.h"
#include "qorm/engine/console_key.h"
#include "qorm/engine/detail_file.h"
#include "qorm/engine/files_from.h"
#include "qorm/engine/line_reader.h"
#include "qorm/engine/long_options.h"
#include "qorm/engine/module_files.h"
#include "qorm/engine/options.h"
#include "qorm/engine/ordered_work.h"
#include "qorm/engine/out_of_memory.h"
#include "qorm/engine/regular_file.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/scanner.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/engine/thread_count.h"
#include "qorm/engine/token_hints.h"
#include "qorm/engine/word_learning.h"
#include "qorm/report/report_forms.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/report_settings.h"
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

// The report forms other than text keep the header lines the scanner writes
// for the source file summary here instead of on standard output.
std::FILE* header_capture = nullptr;
char* header_capture_text = nullptr;
std::size_t header_capture_size = 0;
std::size_t header_capture_taken = 0;

std::FILE* summary_stream() {
    if (text_report()) return stdout;
    if (header_capture == nullptr) {
        header_capture = open_memstream(&header_capture_text, &header_capture_size);
        if (header_capture == nullptr) out_of_memory();
    }
    return header_capture;
}

// A matched module as it is read before its scan: the file's bytes, its
// modification time and its tokens cut ahead, or that it did not open.
struct LoadedModule {
    bool opened = false;
    std::time_t modified = -1;
    SourceText text;
    std::vector<TokenHint> hints;
};

// Opens, reads and closes one matched module; `path` is where it was found.
// Only a regular file is opened (regular_file.h), so a FIFO or a device
// among the matches cannot hold up a reader thread. With `caches`, its
// tokens are cut ahead as well. Safe on any thread: it writes nothing but
// the result.
LoadedModule load_module(const std::string& path, ReservedAnswerCaches* caches) {
    LoadedModule module;
    std::FILE* file = open_regular_file(host_path(path));
    if (file == nullptr) return module;
    module.opened = true;
    module.modified = file_modification_time(file);
    load_source(file, module.text);
    std::fclose(file);
    if (caches != nullptr) {
        ReservedAnswerCache& cache = caches->lend();
        make_token_hints(module.text, cache, module.hints);
        caches->give_back(cache);
    }
    return module;
}

// Scans one loaded module. `path` is where it was found, `name` the bare
// name the search returned.
void read_module(LoadedModule& module, const std::string& path, const std::string& name) {
    if (!module.opened) {
        std::fprintf(stderr, "\n\aERROR: Can't open: %s\n", name.c_str());
        return;
    }
    ++modules_opened;
    std::FILE* summary = summary_stream();
    if (text_report())
        source_summary_module_line(summary, modules_opened, name.c_str(),
                                   time_stamp_text(module.modified));
    any_module_opened = true;
    module_being_read = name;
    current_module = module_table_add(name);
    scan_source(module.text, module.hints, summary);
    if (!text_report()) {
        ModuleFile& record = modules_read.emplace_back();
        record.number = modules_opened;
        record.name = name;
        record.path = host_path(path);
        record.modified = module.modified;
        record.module_index = current_module;
        std::fflush(summary);
        add_header_lines(record, std::string_view(header_capture_text + header_capture_taken,
                                                  header_capture_size - header_capture_taken));
        header_capture_taken = header_capture_size;
    }
}

// What the search for one file pattern found: the matches of the first
// slot that had any, in search order, and the directory they are in; none
// when no slot had one.
struct PatternMatches {
    std::string pattern;
    std::string slot_zero;  // search_paths[0] while its modules are read
    std::string directory;
    std::vector<DirEntry> matches;
};

// Looks for a pattern in the search paths in slot order and keeps every
// match of the first slot that has any.
PatternMatches find_pattern(const std::string& file_pattern) {
    PatternMatches found;
    found.pattern = file_pattern;
    DosPath parts = split_dos_path(file_pattern);
    found.slot_zero = parts.drive + parts.directory;
    search_paths[0] = found.slot_zero;
    std::string pattern = parts.name + parts.extension;
    for (int slot = 0; slot < search_path_slots; ++slot) {
        if (slot > 0 && search_paths[slot].empty()) break;
        // The slot is a plain prefix: "inc" in front of "a.c" looks for
        // inca.c. The matches are opened from the directory that was
        // searched, so such a prefix still finds the file it matched.
        DosPath searched = split_dos_path(search_paths[slot] + pattern);
        std::string directory = searched.drive + searched.directory;
        std::vector<DirEntry> matches =
            search_directory(directory, searched.name + searched.extension, 0);
        if (matches.empty()) continue;
        found.directory = directory;
        found.matches = std::move(matches);
        break;
    }
    return found;
}

// How many patterns of a --files-from list are searched and read as one
// batch: enough that the reading ahead seldom waits at a batch's end, few
// enough that the matches held at a time stay small.
constexpr std::size_t listed_batch = 256;

// One module to read: its pattern and its place among the pattern's
// matches.
struct ModuleStep {
    const PatternMatches* pattern;
    std::size_t match;
};

// Reads the modules of every pattern in order. The searches come first,
// since nothing a scan does changes what they find; then, with more than
// one thread, the modules after the one being scanned are read and their
// tokens cut on the other threads, a few modules ahead. Everything a scan
// writes or changes (and the message for a pattern that matched nothing)
// still happens in the order of the patterns and their matches, on this
// thread, with slot 0 of the search paths set for the pattern being read.
void read_patterns(const std::vector<std::string>& file_patterns) {
    std::vector<PatternMatches> patterns;
    patterns.reserve(file_patterns.size());
    for (const std::string& pattern : file_patterns) patterns.push_back(find_pattern(pattern));
    std::vector<ModuleStep> steps;
    for (const PatternMatches& pattern : patterns)
        for (std::size_t i = 0; i < pattern.matches.size(); ++i) steps.push_back({&pattern, i});
    std::size_t next_pattern = 0;  // patterns before it have been begun
    // Begins every pattern up to the one of `upto` (all of them with null):
    // the messages of those that matched nothing, and slot 0.
    auto begin_patterns = [&](const PatternMatches* upto) {
        for (; next_pattern < patterns.size(); ++next_pattern) {
            const PatternMatches& pattern = patterns[next_pattern];
            search_paths[0] = pattern.slot_zero;
            if (&pattern == upto) {
                ++next_pattern;
                return;
            }
            if (pattern.matches.empty())
                std::fprintf(stderr, "\n\aERROR: Can't find: %s\n", pattern.pattern.c_str());
        }
    };
    auto path_of = [&](const ModuleStep& step) {
        return step.pattern->directory + step.pattern->matches[step.match].name;
    };
    auto take = [&](std::size_t i, LoadedModule& module) {
        const ModuleStep& step = steps[i];
        if (step.match == 0) begin_patterns(step.pattern);
        read_module(module, path_of(step), step.pattern->matches[step.match].name);
        module = LoadedModule{};  // its room goes back before the next is taken
    };
    // A module is read and cut in well under the time its scan takes, so a
    // few threads keep ahead of the scan; more would only hold memory.
    constexpr int most_readers = 3;
    const int workers = std::min(thread_count - 1, most_readers);
    if (workers < 1) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            LoadedModule module = load_module(path_of(steps[i]), nullptr);
            take(i, module);
        }
    } else {
        ReservedAnswerCaches caches;
        run_in_order<LoadedModule>(
            steps.size(), workers, 8 * static_cast<std::size_t>(workers + 1),
            [&](std::size_t i) { return load_module(path_of(steps[i]), &caches); }, take);
    }
    begin_patterns(nullptr);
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
    if (long_options.format == ReportFormat::json) gather_call_lines();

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
    read_patterns(file_patterns);
    // The listed patterns come after those of the command line, a batch at
    // a time: the modules of a batch are read ahead as those of the command
    // line are, and a list of any length holds no more than one batch.
    std::string listed;
    while (long_options.files_from_given) {
        file_patterns.clear();
        while (file_patterns.size() < listed_batch && next_listed_pattern(listed, stderr))
            file_patterns.push_back(listed);
        if (file_patterns.empty()) break;
        read_patterns(file_patterns);
    }
    close_files_from();

    if (text_report()) source_summary_end(stdout);
    // A JSON document or a graph is written even when no module opened, so
    // that whoever reads it finds an empty one rather than nothing.
    if (any_module_opened || !text_report()) write_report_sections();
    std::fflush(stdout);
    close_detail_file();
    return 0;
}
