// The symbol store of qorm: the module table, the type-name table, the
// functions with their calls and references, the globals, the parameters,
// locals and globals used by the body being scanned, and the window
// procedures. The recogniser fills it while the modules are read; the report
// and the learning dialogue read it afterwards. The store never prints; the
// one thing it writes is each function's detail block (see detail_file.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "qorm/engine/name_index.h"
#include "qorm/engine/position_index.h"
#include "qorm/engine/reference_list.h"

// A name called from the body being scanned, with the module that was
// current when it was first called there. Every callee has a record of its
// own in function_tree, so the name is a view of that record's key, which
// lives as long as the tree.
struct CalleeEntry {
    std::string_view name;
    std::int16_t module_index = 0;
};

struct VariableRecord;

// Trees keyed by the name. std::string orders byte by byte as unsigned
// values (upper case before lower case, a name before its extensions), so an
// iteration from begin() to end() is the in-order walk in ascending name
// order. Records stay at their address while the tree lives.
using VariableTree = NameIndex<VariableRecord>;

// The name, as scanned and possibly a member path such as p->next, is the
// tree's key.
struct VariableRecord {
    std::int16_t type_index = 0;  // type_name_table index, 0 when unknown
    // Oldest first; back() is the newest entry (the first entry is the line
    // of creation).
    ReferenceList references;
};

// The name, as scanned and possibly a member path, is the tree's key.
struct FunctionRecord {
    std::int16_t type_index = 1;       // given at creation, never changed
    std::vector<CalleeEntry> callees;  // of the body being scanned, in order of first call
    PositionIndex callee_index;        // the names in callees, for the lookup
    ReferenceList references;          // calls and prototypes, oldest first
    std::int16_t module_index = 0;     // module at creation, then at every definition
    // The line of the definition, or origin_never_defined or
    // origin_prototype_only (below).
    std::int32_t origin_line = 0;
    std::int32_t detail_position = -1;  // start of the detail block, -1 when none
    VariableTree locals;                // parameters and locals of the body being scanned
    VariableTree globals_used;          // non-local names used in the body being scanned
};

using FunctionTree = NameIndex<FunctionRecord>;

// The origin_line of a function seen (called or declared) but not defined,
// and of one only declared by a prototype since it was last called. Both
// are below every line, so a definition's origin is any value above them.
inline constexpr std::int32_t origin_never_defined = 0;
inline constexpr std::int32_t origin_prototype_only = -1;

inline bool is_defined(const FunctionRecord& record) {
    return record.origin_line > origin_never_defined;
}

// ---- Module table -------------------------------------------------------

// Entry 0 is "[unknown]" (added by the driver). The table grows by 20
// entries whenever an entry is to be added and module_count has reached
// module_capacity; entries hold the names whole, whatever their length.
extern std::vector<std::string> module_table;  // size() == module_capacity
extern std::int16_t module_count;
extern std::int16_t module_capacity;
// One for each thread: the store's own thread makes each entry with the
// module that was current when the entry was noted (store_entries.h), while
// the scan has gone on to later modules.
extern thread_local std::int16_t current_module;

// Copies the name into entry module_count and returns that index. The caller
// sets current_module. A table that would pass 32767 entries ends the run as
// memory exhaustion does.
std::int16_t module_table_add(std::string_view name);

// The name of a module already added, for a thread other than the scan's
// (the store's own, and what watches it): read without module_count or the
// table's size, which the scan changes meanwhile. The table never moves
// once it has grown the first time, and the name was set before the
// entries that name the module were handed over.
std::string_view added_module_name(std::int16_t index);

// ---- Type-name table ----------------------------------------------------

inline constexpr int type_name_slots = 200;
inline constexpr int built_in_type_names = 19;
// The words of slots 0 to 18, in their slots. Some of them have roles that
// the recogniser names by index (recogniser.h checks those against this
// list). The recogniser fills the slots from type_name_count on.
inline constexpr std::array<std::string_view, built_in_type_names> built_in_type_words = {
    "unknown", "int",    "char",   "long",    "enum",  "float",    "double",
    "FILE",    "define", "struct", "typedef", "void",  "unsigned", "extern",
    "short",   "union",  "class",  "include", "pragma"};
extern std::array<std::string, type_name_slots> type_name_table;
extern std::int16_t type_name_count;

// ---- Trees and single values --------------------------------------------

extern FunctionTree function_tree;
extern VariableTree global_tree;
extern VariableTree parameter_tree;       // of the function being scanned
extern FunctionRecord* current_function;  // most recent definition or prototype, or null
// Window procedure names in the order recorded (Windows mode).
extern std::vector<std::string> window_proc_list;

// ---- Operations ---------------------------------------------------------

// The record of that name; when there is none and create is set, a new one
// (type_index `type`, or 1 when that is 0; module_index current_module;
// origin_never_defined; detail_position -1) is made. Null when none and !create.
FunctionRecord* find_function(std::string_view name, bool create, std::int16_t type);

// A definition on `line`: the record becomes current_function, its
// origin_line becomes line and its module_index current_module.
void define_function(std::string_view name, std::int32_t line, std::int16_t type);

// A prototype on `line`: the record becomes current_function and gets a
// reference (line, current_module) unless its newest reference has that
// line (whatever the module); an origin_never_defined becomes
// origin_prototype_only.
void declare_function(std::string_view name, std::int32_t line, std::int16_t type);

// A call on `line` from the body of current_function: the callee is added to
// current_function's callees when not there yet, and the callee's record
// gets a reference (line, current_module) unless its newest reference has
// the same line and module; an origin_prototype_only becomes
// origin_never_defined.
void add_call(std::string_view name, std::int32_t line, std::int16_t type);
// The same with the name's hash, name_hash(name), computed by the caller.
void add_call(std::string_view name, std::uint64_t hash, std::int32_t line, std::int16_t type);

// Records an occurrence of a name in a variable tree. A new record gets
// type_index new_type and the reference (line, current_module). An existing
// one whose newest reference has the same line and module is left alone;
// otherwise the reference is added and, when update_type is not 0, the type
// becomes update_type if it was 0 or replace_known is set.
void record_variable(VariableTree& tree, std::string_view name, std::int32_t line,
                     std::int16_t new_type, std::int16_t update_type, bool replace_known);
// The same with the name's hash, name_hash(name), computed by the caller.
void record_variable(VariableTree& tree, std::string_view name, std::uint64_t hash,
                     std::int32_t line, std::int16_t new_type, std::int16_t update_type,
                     bool replace_known);

inline constexpr std::int16_t variable_not_found = -1;

// The record's type_index, or variable_not_found.
std::int16_t variable_type(const VariableTree& tree, std::string_view name);
std::int16_t variable_type(const VariableTree& tree, std::string_view name, std::uint64_t hash);

void add_window_proc(std::string_view name);

// Appends the detail block of current_function (callees, parameters,
// locals, globals used) to detail_file in the format of detail_block.h,
// stores its start in detail_position, and empties the callees, locals,
// globals used and parameter_tree.
// Does nothing without a current_function or an open detail_file.
void write_detail_block();

// Empties the whole store and puts back the built-in type names and an
// empty module table (no entry 0). For tests, and for the driver's start.
void reset_symbol_store();
