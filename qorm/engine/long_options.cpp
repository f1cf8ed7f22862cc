// Parsing the long options. Each takes its value after '='; a value that
// does not fit the option is refused with the option named, since a report
// made with the option ignored would look right and be wrong.
#include "qorm/engine/long_options.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "qorm/engine/thread_count.h"

LongOptions long_options;

namespace {

// Depth of a tree beyond which no drawing is of use to anyone, and far below
// what an int holds.
constexpr int max_depth = 1000000;

bool parse_tree(std::string_view value, LongOptions& options) {
    if (value == "full") {
        options.tree_style = TreeStyle::full;
    } else if (value == "brief") {
        options.tree_style = TreeStyle::brief;
    } else {
        return false;
    }
    return true;
}

bool parse_format(std::string_view value, LongOptions& options) {
    if (value == "text") {
        options.format = ReportFormat::text;
    } else if (value == "json") {
        options.format = ReportFormat::json;
    } else if (value == "dot") {
        options.format = ReportFormat::dot;
    } else {
        return false;
    }
    return true;
}

bool parse_depth(std::string_view value, LongOptions& options) {
    int depth = 0;
    const char* end = value.data() + value.size();
    auto [at, error] = std::from_chars(value.data(), end, depth);
    if (value.empty() || error != std::errc() || at != end || depth < 0 || depth > max_depth)
        return false;
    options.depth = depth;
    return true;
}

// A comma list of names; every piece must be a name, so that a stray comma
// or blank does not quietly give a root that can never be found.
bool parse_roots(std::string_view value, LongOptions& options) {
    std::vector<std::string> names;
    while (true) {
        const std::size_t comma = value.find(',');
        std::string_view piece = value.substr(0, comma);
        if (piece.empty() || piece.find_first_of(" \t") != std::string_view::npos) return false;
        names.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    options.roots.insert(options.roots.end(), names.begin(), names.end());
    return true;
}

bool parse_files_from(std::string_view value, LongOptions& options) {
    if (value.empty()) return false;
    options.files_from_given = true;
    options.files_from = std::string(value);
    return true;
}

bool parse_threads(std::string_view value, LongOptions& options) {
    int threads = 0;
    const char* end = value.data() + value.size();
    auto [at, error] = std::from_chars(value.data(), end, threads);
    if (value.empty() || error != std::errc() || at != end || threads < 1 ||
        threads > max_thread_count)
        return false;
    options.threads = threads;
    return true;
}

struct LongOption {
    const char* name;
    const char* expected;  // what the message says a good value is
    bool (*parse)(std::string_view, LongOptions&);
};

const LongOption known_options[] = {
    {"tree", "full or brief", parse_tree},
    {"root", "a function name or a comma list of names", parse_roots},
    {"depth", "a number of levels from 0", parse_depth},
    {"files-from", "a file name, or - for standard input", parse_files_from},
    {"format", "text, json or dot", parse_format},
    {"threads", "a number of threads from 1 to 256", parse_threads},
};

// The option the argument names, or null for any other argument.
const LongOption* known_option(std::string_view argument, std::string_view& value,
                               bool& has_value) {
    if (!argument.starts_with("--")) return nullptr;
    argument.remove_prefix(2);
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    for (const LongOption& option : known_options) {
        if (name != option.name) continue;
        has_value = equals != std::string_view::npos;
        value = has_value ? argument.substr(equals + 1) : std::string_view();
        return &option;
    }
    return nullptr;
}

}  // namespace

void reset_long_options() {
    long_options = LongOptions{};
}

bool take_long_options(int& argc, char** argv, std::FILE* errors) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view value;
        bool has_value = false;
        const LongOption* option = known_option(argv[i], value, has_value);
        if (option == nullptr) {
            argv[kept++] = argv[i];
            continue;
        }
        if (!has_value) {
            std::fprintf(errors, "qorm: --%s needs a value (--%s=VALUE): %s\n", option->name,
                         option->name, option->expected);
            return false;
        }
        if (!option->parse(value, long_options)) {
            std::fprintf(errors, "qorm: --%s: bad value '%.*s': expected %s\n", option->name,
                         static_cast<int>(value.size()), value.data(), option->expected);
            return false;
        }
    }
    argv[kept] = nullptr;
    argc = kept;
    return true;
}
