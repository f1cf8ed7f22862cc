// The symbol store. The function and variable trees are name indexes
// (name_index.h) rather than unbalanced trees: only their in-order walk is
// ever seen, and an index keeps names that arrive in sorted order from
// making the run quadratic.
#include "qorm/engine/symbol_store.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "qorm/engine/block_observer.h"
#include "qorm/engine/call_observer.h"
#include "qorm/engine/detail_block.h"
#include "qorm/engine/detail_file.h"
#include "qorm/engine/out_of_memory.h"
#include "qorm/engine/type_names.h"

namespace {

std::array<std::string, type_name_slots> built_in_table() {
    std::array<std::string, type_name_slots> table;
    for (std::size_t i = 0; i < built_in_type_words.size(); ++i) table[i] = built_in_type_words[i];
    return table;
}

}  // namespace

std::vector<std::string> module_table;
std::int16_t module_count = 0;
std::int16_t module_capacity = 0;
thread_local std::int16_t current_module = 0;

std::array<std::string, type_name_slots> type_name_table = built_in_table();
std::int16_t type_name_count = built_in_type_names;

FunctionTree function_tree;
VariableTree global_tree;
VariableTree parameter_tree;
FunctionRecord* current_function = nullptr;
std::vector<std::string> window_proc_list;

namespace {

constexpr int module_table_growth = 20;

void add_reference(ReferenceList& references, std::int32_t line) {
    references.push_back(LineRef{line, current_module});
}

bool newest_is(const ReferenceList& references, std::int32_t line, std::int16_t module) {
    return !references.empty() && references.back().line == line &&
           references.back().module_index == module;
}

// The block is written straight into room made for all of it: the most
// each part can take is known from the names and the counts of references.

// A blank and a number, as " %d" writes it, take at most a blank, a '-'
// and 10 digits.
constexpr std::size_t number_room = 12;

// " %s %d": a name and a number.
std::size_t item_room(std::string_view name) {
    return 1 + name.size() + number_room;
}

char* put_number(char* at, int value) {
    *at++ = detail_item_blank;
    return std::to_chars(at, at + number_room - 1, value).ptr;
}

char* put_item(char* at, std::string_view name, int value) {
    *at++ = detail_item_blank;
    std::memcpy(at, name.data(), name.size());
    return put_number(at + name.size(), value);
}

// " %s %d" for the record, then " %d" per reference, oldest first, and a
// line end.
std::size_t variable_lines_room(const VariableTree& tree) {
    std::size_t room = 0;
    for (const auto& [name, record] : tree)
        room += item_room(name) + record.references.size() * number_room + 1;
    return room;
}

char* put_variable_lines(char* at, const VariableTree& tree) {
    for (const auto& [name, record] : tree) {
        at = put_item(at, name, record.type_index);
        for (const LineRef& ref : record.references) at = put_number(at, ref.line);
        *at++ = detail_line_end;
    }
    return at;
}

}  // namespace

std::int16_t module_table_add(std::string_view name) {
    if (module_count == module_capacity) {
        // Indexes are 16-bit: a table that cannot grow further is as full as
        // memory, and a wrapped index would name the wrong file.
        if (module_capacity > INT16_MAX - module_table_growth) out_of_memory();
        module_capacity = static_cast<std::int16_t>(module_capacity + module_table_growth);
        // Room for every index at once, so that growing never moves the
        // names: the JSON document's maker reads the names of earlier
        // modules on the store's thread while the scan adds later ones.
        // Untouched room costs address space only.
        if (module_table.capacity() < static_cast<std::size_t>(INT16_MAX))
            module_table.reserve(static_cast<std::size_t>(INT16_MAX));
        module_table.resize(static_cast<std::size_t>(module_capacity));
    }
    module_table[static_cast<std::size_t>(module_count)] = std::string(name);
    return module_count++;
}

std::string_view added_module_name(std::int16_t index) {
    return module_table.data()[index];
}

namespace {

// find_function with the name's hash, giving the whole entry of the tree.
FunctionTree::value_type* find_function_entry(std::string_view name, std::uint64_t hash,
                                              bool create, std::int16_t type) {
    if (FunctionTree::value_type* found = function_tree.find_entry(name, hash)) return found;
    if (!create) return nullptr;
    FunctionTree::value_type* added = function_tree.add_new_with(std::string(name), hash);
    added->second.type_index = type == 0 ? 1 : type;
    added->second.module_index = current_module;
    return added;
}

// Adds the callee to the function's callees unless it is there already.
void list_callee(FunctionRecord& function, std::string_view callee, std::uint64_t hash) {
    std::vector<CalleeEntry>& callees = function.callees;
    auto name_at = [&](std::uint32_t i) { return callees[i].name; };
    if (function.callee_index.contains(callee, hash, name_at)) return;
    callees.push_back(CalleeEntry{callee, current_module});
    function.callee_index.add(static_cast<std::uint32_t>(callees.size() - 1), hash, name_at);
}

}  // namespace

FunctionRecord* find_function(std::string_view name, bool create, std::int16_t type) {
    FunctionTree::value_type* entry = find_function_entry(name, name_hash(name), create, type);
    return entry == nullptr ? nullptr : &entry->second;
}

void define_function(std::string_view name, std::int32_t line, std::int16_t type) {
    current_function = find_function(name, true, type);
    current_function->origin_line = line;
    current_function->module_index = current_module;
}

void declare_function(std::string_view name, std::int32_t line, std::int16_t type) {
    current_function = find_function(name, true, type);
    ReferenceList& references = current_function->references;
    if (references.empty() || references.back().line != line) add_reference(references, line);
    if (current_function->origin_line == origin_never_defined)
        current_function->origin_line = origin_prototype_only;
}

void add_call(std::string_view name, std::int32_t line, std::int16_t type) {
    add_call(name, name_hash(name), line, type);
}

void add_call(std::string_view name, std::uint64_t hash, std::int32_t line, std::int16_t type) {
    // One hash serves the function tree and the callee index. Records never
    // move, so making the callee's record first leaves current_function in
    // place, and the callee list can view the name the record keeps.
    FunctionTree::value_type* entry = find_function_entry(name, hash, true, type);
    if (current_function != nullptr) list_callee(*current_function, entry->first, hash);
    FunctionRecord* callee = &entry->second;
    if (!newest_is(callee->references, line, current_module))
        add_reference(callee->references, line);
    if (callee->origin_line == origin_prototype_only) callee->origin_line = origin_never_defined;
    if (call_observer != nullptr)
        call_observer(current_function, entry->first, line, current_module);
}

void record_variable(VariableTree& tree, std::string_view name, std::int32_t line,
                     std::int16_t new_type, std::int16_t update_type, bool replace_known) {
    record_variable(tree, name, name_hash(name), line, new_type, update_type, replace_known);
}

void record_variable(VariableTree& tree, std::string_view name, std::uint64_t hash,
                     std::int32_t line, std::int16_t new_type, std::int16_t update_type,
                     bool replace_known) {
    VariableRecord* found = tree.lookup(name, hash);
    if (found == nullptr) {
        VariableRecord& record = tree.add_new_with(std::string(name), hash)->second;
        record.type_index = new_type;
        add_reference(record.references, line);
        return;
    }
    VariableRecord& record = *found;
    if (newest_is(record.references, line, current_module)) return;
    add_reference(record.references, line);
    if (update_type != 0 && (record.type_index == 0 || replace_known))
        record.type_index = update_type;
}

std::int16_t variable_type(const VariableTree& tree, std::string_view name) {
    return variable_type(tree, name, name_hash(name));
}

std::int16_t variable_type(const VariableTree& tree, std::string_view name, std::uint64_t hash) {
    const VariableRecord* found = tree.lookup(name, hash);
    return found == nullptr ? variable_not_found : found->type_index;
}

void add_window_proc(std::string_view name) {
    window_proc_list.emplace_back(name);
}

void write_detail_block() {
    if (current_function == nullptr || detail_file == nullptr) return;
    FunctionRecord& function = *current_function;
    // The block is made whole in memory and written in one piece; the
    // buffer keeps its room from one block to the next. Each part takes at
    // most its items and one character of structure.
    std::size_t room = 1 + 1 + 1 + 1;
    for (const CalleeEntry& callee : function.callees) room += item_room(callee.name);
    for (const auto& [name, record] : parameter_tree) room += item_room(name);
    room += variable_lines_room(function.locals);
    room += 1 + variable_lines_room(function.globals_used);
    static std::string block;
    block.resize(room);
    char* const start = block.data();
    char* at = start;

    for (const CalleeEntry& callee : function.callees)
        at = put_item(at, callee.name, callee.module_index);
    *at++ = detail_line_end;
    // The callee list and its index give their room back, as the trees do:
    // a body is seldom scanned again.
    function.callees.clear();
    function.callees.shrink_to_fit();
    function.callee_index.clear();

    if (parameter_tree.empty()) {
        *at++ = detail_empty_part;
    } else {
        for (const auto& [name, record] : parameter_tree)
            at = put_item(at, name, record.type_index);
        *at++ = detail_line_end;
    }
    parameter_tree.clear();

    if (function.locals.empty()) {
        *at++ = detail_empty_part;
    } else {
        at = put_variable_lines(at, function.locals);
    }
    function.locals.clear();

    if (!function.globals_used.empty()) {
        *at++ = detail_globals_mark;
        at = put_variable_lines(at, function.globals_used);
    }
    function.globals_used.clear();

    *at++ = detail_line_end;
    const std::string_view written(start, static_cast<std::size_t>(at - start));
    function.detail_position = static_cast<std::int32_t>(append_detail_block(written));
    if (block_observer != nullptr) block_observer(&function, written);
}

void reset_symbol_store() {
    module_table.clear();
    module_count = 0;
    module_capacity = 0;
    current_module = 0;
    type_name_table = built_in_table();
    type_name_count = built_in_type_names;
    reset_type_name_index();
    current_function = nullptr;
    function_tree.clear();
    global_tree.clear();
    parameter_tree.clear();
    window_proc_list.clear();
}
