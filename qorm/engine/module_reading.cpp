// The modules are searched, read and scanned here; what the report makes
// of them is the program's business (qorm/app).
#include "qorm/engine/module_reading.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/dir_search.h"
#include "host/dos_path.h"
#include "host/file_time.h"
#include "qorm/engine/files_from.h"
#include "qorm/engine/line_reader.h"
#include "qorm/engine/long_options.h"
#include "qorm/engine/module_files.h"
#include "qorm/engine/ordered_work.h"
#include "qorm/engine/out_of_memory.h"
#include "qorm/engine/regular_file.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/scanner.h"
#include "qorm/engine/store_entries.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/engine/thread_count.h"
#include "qorm/engine/token_hints.h"

namespace {

bool text_report() {
    return long_options.format == ReportFormat::text;
}

// Told of each module as it opens, before its scan; null to tell nothing.
ModuleOpened module_opened = nullptr;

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
    if (module_opened != nullptr) module_opened(summary, modules_opened, name, module.modified);
    any_module_opened = true;
    set_module_being_read(name);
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
        hand_over_entries();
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

}  // namespace

void read_file_patterns(const std::vector<std::string>& file_patterns, ModuleOpened opened) {
    module_opened = opened;
    // With threads to spare, the store takes in each module's entries on a
    // thread of its own while the next modules are scanned.
    if (thread_count > 1) start_store_thread();
    read_patterns(file_patterns);
    // The listed patterns come after those of the command line, a batch at
    // a time: the modules of a batch are read ahead as those of the command
    // line are, and a list of any length holds no more than one batch.
    std::vector<std::string> listed_patterns;
    std::string listed;
    while (long_options.files_from_given) {
        listed_patterns.clear();
        while (listed_patterns.size() < listed_batch && next_listed_pattern(listed, stderr))
            listed_patterns.push_back(listed);
        if (listed_patterns.empty()) break;
        read_patterns(listed_patterns);
    }
    close_files_from();
    finish_store_thread();
}
