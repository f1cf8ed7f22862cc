// What the recogniser enters into the symbol store, as entries that are
// either made at once or, while the modules are read with threads to
// spare, noted and made on a thread of their own. The recogniser never
// reads the store back to decide anything (the store only keeps what it is
// told), so the scan can go on while the store takes in what the scan of
// the modules before found: the scan and the store each took half of the
// one thread that did both.
//
// The entries of a module are made in the order they were noted, one module
// after another, so the store ends the same either way. Noted entries keep
// copies of their names, so the text they came from may go.
#pragma once

#include <cstdint>
#include <string_view>

// Which trees a variable goes to.
enum class VariableEntryTree : std::uint8_t {
    global,     // global_tree
    parameter,  // parameter_tree and the current function's locals
    local,      // the current function's locals
};

// The recogniser's flags that decide the types recorded for a use in a
// body.
struct UseFlags {
    int member_position = 0;  // position of the first member access, 0 for none
    bool scope_mark = false;  // "::" marks the name as not local
    bool in_initialiser = false;
    bool in_brackets = false;
};

void enter_definition(std::string_view name, std::int32_t line, std::int16_t type);
void enter_prototype(std::string_view name, std::int32_t line, std::int16_t type);
void enter_call(std::string_view name, std::uint64_t hash, std::int32_t line, std::int16_t type);
void enter_variable(VariableEntryTree tree, std::string_view name, std::uint64_t hash,
                    std::int32_t line, std::int16_t new_type, std::int16_t update_type,
                    bool replace_known);
// A name used in a body: recorded as a use of a local or of a global, with
// the type of the name it belongs to (see the identifier-in-function rules
// of the recogniser).
void enter_use(std::string_view name, std::uint64_t hash, std::int32_t line, const UseFlags& flags);
// The current function's body has closed: its detail block is written.
void enter_body_end();

// Whether a definition or prototype has been entered, so that the store
// has a current function (what the store says when entries are made at
// once).
bool has_current_function();

// Entries are noted from here on and made on another thread; false when the
// system gives no thread, and they go on being made at once.
bool start_store_thread();
// Hands the entries noted since the last call over to the thread: called
// after each module.
void hand_over_entries();
// Waits until every entry is made and the thread has ended; entries are
// made at once again. The store is then whole, as if they had been made at
// once.
void finish_store_thread();
