// The include handling of the scanner.
#include "qorm/engine/include_handling.h"

#include <unordered_map>

#include "host/dos_path.h"
#include "qorm/engine/line_reader.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/scan_context.h"
#include "qorm/engine/scanner.h"
#include "qorm/engine/symbol_store.h"

namespace {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Every #include line asks whether its header was read before; a walk over
// a module table of thousands of entries for each one would be quadratic in
// a large tree, so the entries are indexed as they appear.
struct ModuleNameIndex {
    std::unordered_map<std::string, std::int16_t, NameHash, std::equal_to<>> index_of;
    std::int16_t indexed_count = 0;
};

ModuleNameIndex& module_index() {
    static ModuleNameIndex the_index;
    return the_index;
}

void sync(ModuleNameIndex& idx) {
    if (idx.indexed_count > module_count) {  // the table was reset
        idx.index_of.clear();
        idx.indexed_count = 0;
    }
    for (; idx.indexed_count < module_count; ++idx.indexed_count)
        idx.index_of.emplace(module_table[idx.indexed_count], idx.indexed_count);
}

// A header is searched for behind each search path in slot order. Slots 0
// and 1 are tried even when empty (an empty prefix is the current
// directory); the -p paths end at the first empty slot.
bool open_header(const std::string& name, SourceText& source) {
    if (name.find('\0') != std::string::npos) return false;  // no host file has such a name
    for (int slot = 0; slot < search_path_slots; ++slot) {
        if (slot >= first_alternate_path && search_paths[slot].empty()) break;
        if (load_source_path(host_path(search_paths[slot] + name), source)) return true;
    }
    return false;
}

bool kind_followed(IncludeKind kind) {
    switch (kind) {
        case IncludeKind::quoted:
            return include_quoted_headers;
        case IncludeKind::angle:
            return include_angle_headers;
        case IncludeKind::none:
            return false;
    }
    return false;
}

}  // namespace

IncludeName parse_include_name(const char* from, const char* end) {
    IncludeName result;
    const char* p = from;
    while (p < end && *p != '<' && *p != '"') ++p;
    if (p >= end) return result;
    const char* start = ++p;
    while (p < end && *p != '>' && *p != '"') ++p;
    if (p >= end || p == start) return result;
    const std::size_t length = static_cast<std::size_t>(p - start);
    result.too_long = length > include_name_limit;
    result.name.assign(start, result.too_long ? include_name_limit : length);
    result.kind = *p == '"' ? IncludeKind::quoted : IncludeKind::angle;
    return result;
}

std::string_view include_base_name(std::string_view name) {
    const std::size_t cut = name.find_last_of("/\\:");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

bool module_already_read(std::string_view base_name) {
    ModuleNameIndex& idx = module_index();
    sync(idx);
    auto it = idx.index_of.find(base_name);
    return it != idx.index_of.end() && it->second < module_count &&
           module_table[it->second] == base_name;
}

void reset_module_name_index() {
    module_index() = ModuleNameIndex{};
}

void handle_include(const char* from, const char* end, std::FILE* report) {
    const IncludeName include = parse_include_name(from, end);
    if (include.kind == IncludeKind::none) return;
    // The rest of a name longer than the limit is not dropped: the first 79
    // characters would name another file, or give a base name that matches
    // a file read before. Such a header is reported as not opened (with the
    // characters that are kept) and nothing is read in its place.
    if (include.too_long) {
        if (kind_followed(include.kind))
            std::fprintf(report, "* * * Unable to open: %s\n", include.name.c_str());
        return;
    }
    const std::string_view base = include_base_name(include.name);
    // Every file is read at most once per run, as a module or as a header;
    // that is also what ends a header that includes itself.
    if (module_already_read(base)) return;
    if (!kind_followed(include.kind)) return;
    SourceText source;
    if (scanner_state.include_depth >= include_nesting_limit ||
        !open_header(include.name, source)) {
        std::fprintf(report, "* * * Unable to open: %s\n", include.name.c_str());
        return;
    }
    ++scanner_state.include_depth;
    for (int i = 0; i < scanner_state.include_depth; ++i) std::fputs("  ", report);
    std::fprintf(report, "Header: %s\n", include.name.c_str());
    const std::int16_t includer = current_module;
    current_module = module_table_add(base);
    scan_source(source, report);
    current_module = includer;
    --scanner_state.include_depth;
}
