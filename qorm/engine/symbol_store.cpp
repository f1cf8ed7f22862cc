// The symbol store. The function and variable trees are ordered maps rather
// than unbalanced trees: only their in-order walk is ever seen, and a map
// keeps names that arrive in sorted order from making the run quadratic.
#include "qorm/engine/symbol_store.h"

#include <cstdint>
#include <cstdio>

#include "qorm/engine/detail_file.h"
#include "qorm/engine/out_of_memory.h"

namespace {

const char* const built_in_names[built_in_type_names] = {
    "unknown", "int",    "char",   "long",    "enum",  "float",    "double",
    "FILE",    "define", "struct", "typedef", "void",  "unsigned", "extern",
    "short",   "union",  "class",  "include", "pragma"};

std::array<std::string, type_name_slots> built_in_table() {
    std::array<std::string, type_name_slots> table;
    for (int i = 0; i < built_in_type_names; ++i)
        table[static_cast<std::size_t>(i)] = built_in_names[i];
    return table;
}

}  // namespace

std::vector<std::string> module_table;
std::int16_t module_count = 0;
std::int16_t module_capacity = 0;
std::int16_t current_module = 0;

std::array<std::string, type_name_slots> type_name_table = built_in_table();
std::int16_t type_name_count = built_in_type_names;

FunctionTree function_tree;
VariableTree global_tree;
VariableTree parameter_tree;
FunctionRecord* current_function = nullptr;
std::vector<std::string> window_proc_list;

namespace {

constexpr int module_table_growth = 20;

void add_reference(std::vector<LineRef>& references, std::int32_t line) {
    references.push_back(LineRef{line, current_module});
}

bool newest_is(const std::vector<LineRef>& references, std::int32_t line, std::int16_t module) {
    return !references.empty() && references.back().line == line &&
           references.back().module_index == module;
}

// " %s %d" for the record, then " %d" per reference, oldest first.
void write_variable_lines(const VariableTree& tree) {
    for (const auto& [name, record] : tree) {
        std::fprintf(detail_file, " %s %d", name.c_str(), record.type_index);
        for (const LineRef& ref : record.references) std::fprintf(detail_file, " %d", ref.line);
        std::fputc('\n', detail_file);
    }
}

}  // namespace

std::int16_t module_table_add(std::string_view name) {
    if (module_count == module_capacity) {
        // Indexes are 16-bit: a table that cannot grow further is as full as
        // memory, and a wrapped index would name the wrong file.
        if (module_capacity > INT16_MAX - module_table_growth) out_of_memory();
        module_capacity = static_cast<std::int16_t>(module_capacity + module_table_growth);
        module_table.resize(static_cast<std::size_t>(module_capacity));
    }
    module_table[static_cast<std::size_t>(module_count)] = std::string(name);
    return module_count++;
}

FunctionRecord* find_function(std::string_view name, bool create, std::int16_t type) {
    auto found = function_tree.find(name);
    if (found != function_tree.end()) return &found->second;
    if (!create) return nullptr;
    FunctionRecord record;
    record.name = std::string(name);
    record.type_index = type == 0 ? 1 : type;
    record.module_index = current_module;
    auto inserted = function_tree.emplace(record.name, std::move(record));
    return &inserted.first->second;
}

void define_function(std::string_view name, std::int32_t line, std::int16_t type) {
    current_function = find_function(name, true, type);
    current_function->origin_line = line;
    current_function->module_index = current_module;
}

void declare_function(std::string_view name, std::int32_t line, std::int16_t type) {
    current_function = find_function(name, true, type);
    std::vector<LineRef>& references = current_function->references;
    if (references.empty() || references.back().line != line) add_reference(references, line);
    if (current_function->origin_line == 0) current_function->origin_line = -1;
}

void add_call(std::string_view name, std::int32_t line, std::int16_t type) {
    if (current_function != nullptr) {
        auto [where, added] = current_function->callee_names.emplace(name);
        if (added) current_function->callees.push_back(CalleeEntry{*where, current_module});
    }
    // The callee may be current_function itself (recursion); the lookup
    // after the callee list keeps that case right.
    FunctionRecord* callee = find_function(name, true, type);
    if (!newest_is(callee->references, line, current_module))
        add_reference(callee->references, line);
    if (callee->origin_line == -1) callee->origin_line = 0;
}

void record_variable(VariableTree& tree, std::string_view name, std::int32_t line,
                     std::int16_t new_type, std::int16_t update_type, bool replace_known) {
    auto found = tree.find(name);
    if (found == tree.end()) {
        VariableRecord record;
        record.name = std::string(name);
        record.type_index = new_type;
        add_reference(record.references, line);
        tree.emplace(record.name, std::move(record));
        return;
    }
    VariableRecord& record = found->second;
    if (newest_is(record.references, line, current_module)) return;
    add_reference(record.references, line);
    if (update_type != 0 && (record.type_index == 0 || replace_known))
        record.type_index = update_type;
}

bool variable_exists(const VariableTree& tree, std::string_view name) {
    return tree.find(name) != tree.end();
}

std::int16_t variable_type(const VariableTree& tree, std::string_view name) {
    auto found = tree.find(name);
    return found == tree.end() ? variable_not_found : found->second.type_index;
}

void add_window_proc(std::string_view name) {
    window_proc_list.emplace_back(name);
}

void write_detail_block() {
    if (current_function == nullptr || detail_file == nullptr) return;
    FunctionRecord& function = *current_function;
    // The block is appended; the report may have moved the position to read.
    std::fseek(detail_file, 0, SEEK_END);
    function.detail_position = static_cast<std::int32_t>(std::ftell(detail_file));

    for (const CalleeEntry& callee : function.callees)
        std::fprintf(detail_file, " %s %d", callee.name.c_str(), callee.module_index);
    std::fputc('\n', detail_file);
    function.callees.clear();
    function.callee_names.clear();

    if (parameter_tree.empty()) {
        std::fputc('\t', detail_file);
    } else {
        for (const auto& [name, record] : parameter_tree)
            std::fprintf(detail_file, " %s %d", name.c_str(), record.type_index);
        std::fputc('\n', detail_file);
    }
    parameter_tree.clear();

    if (function.locals.empty()) {
        std::fputc('\t', detail_file);
    } else {
        write_variable_lines(function.locals);
    }
    function.locals.clear();

    if (!function.globals_used.empty()) {
        std::fputc('\v', detail_file);
        write_variable_lines(function.globals_used);
    }
    function.globals_used.clear();

    std::fputc('\n', detail_file);
}

void reset_symbol_store() {
    module_table.clear();
    module_count = 0;
    module_capacity = 0;
    current_module = 0;
    type_name_table = built_in_table();
    type_name_count = built_in_type_names;
    current_function = nullptr;
    function_tree.clear();
    global_tree.clear();
    parameter_tree.clear();
    window_proc_list.clear();
}
