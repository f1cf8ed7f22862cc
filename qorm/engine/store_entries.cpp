// The store's entries, made at once or noted and made on the store's
// thread. The notes of a module are a list of plain records and one string
// holding their names; the lists go to the thread a module at a time and
// come back emptied, their room kept, so that neither thread allocates for
// them once the first few modules are read.
#include "qorm/engine/store_entries.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "qorm/engine/name_hash.h"
#include "qorm/engine/recogniser.h"
#include "qorm/engine/symbol_store.h"

namespace {

// ---- Making an entry ------------------------------------------------------

std::int16_t use_new_type(const UseFlags& flags, std::int16_t type, bool globals_used) {
    if ((!flags.in_initialiser && !flags.in_brackets) || globals_used)
        return (flags.member_position != 0 && type == 0) ? type_struct : type;
    return 0;
}

std::int16_t use_update_type(const UseFlags& flags, std::int16_t type) {
    return (!flags.in_initialiser && !flags.in_brackets) ? type : 0;
}

// A use of a local when the name (before its member path) is one and no
// "::" marks it, else of a global. The use takes the type of the name it
// belongs to, so p->x is typed as p. A name without a member path is its
// own base: the record found for the base is the one to record the use in,
// and one lookup serves both.
void make_use(std::string_view name, std::uint64_t hash, std::int32_t line, const UseFlags& flags) {
    // A body is only ever open after a definition, which sets
    // current_function; the check keeps a store reset by a test from
    // turning into a crash.
    if (current_function == nullptr) return;
    FunctionRecord& function = *current_function;
    const bool whole = flags.member_position == 0;
    const std::string_view base =
        whole ? name : name.substr(0, static_cast<std::size_t>(flags.member_position));
    const std::uint64_t base_hash = whole ? hash : name_hash(base);
    const bool replace_known = !whole;
    VariableRecord* local =
        flags.scope_mark ? nullptr : find_variable(function.locals, base, base_hash);
    if (local != nullptr) {
        const std::int16_t type = local->type_index;
        VariableRecord* found = whole ? local : find_variable(function.locals, name, hash);
        record_found_variable(function.locals, found, name, hash, line,
                              use_new_type(flags, type, false), use_update_type(flags, type),
                              replace_known);
        return;
    }
    VariableRecord* global = find_variable(global_tree, base, base_hash);
    const std::int16_t type = global != nullptr ? global->type_index : 0;
    VariableRecord* found = whole ? global : find_variable(global_tree, name, hash);
    record_found_variable(global_tree, found, name, hash, line, use_new_type(flags, type, false),
                          use_update_type(flags, type), replace_known);
    record_variable(function.globals_used, name, hash, line, use_new_type(flags, type, true),
                    use_update_type(flags, type), replace_known);
}

void make_variable(VariableEntryTree tree, std::string_view name, std::uint64_t hash,
                   std::int32_t line, std::int16_t new_type, std::int16_t update_type,
                   bool replace_known) {
    if (tree == VariableEntryTree::global) {
        record_variable(global_tree, name, hash, line, new_type, update_type, replace_known);
        return;
    }
    if (current_function == nullptr) return;  // as in make_use
    if (tree == VariableEntryTree::parameter)
        record_variable(parameter_tree, name, hash, line, new_type, update_type, replace_known);
    record_variable(current_function->locals, name, hash, line, new_type, update_type,
                    replace_known);
}

// ---- Noted entries ---------------------------------------------------------

enum class EntryKind : std::uint8_t { definition, prototype, call, variable, use, body_end };

// One entry as noted: its name is a piece of the notes' names.
struct NotedEntry {
    EntryKind kind;
    VariableEntryTree tree;
    bool replace_known;
    UseFlags use;
    std::int16_t module;  // current_module when it was noted
    std::int16_t type;    // the type, or the new type of a variable
    std::int16_t update_type;
    std::int32_t line;
    std::uint32_t name_at;
    std::uint32_t name_length;
    std::uint64_t hash;
};

struct Notes {
    std::vector<NotedEntry> entries;
    std::string names;
};

void make_noted(const Notes& notes) {
    for (const NotedEntry& entry : notes.entries) {
        const std::string_view name(notes.names.data() + entry.name_at, entry.name_length);
        current_module = entry.module;
        switch (entry.kind) {
            case EntryKind::definition:
                define_function(name, entry.line, entry.type);
                break;
            case EntryKind::prototype:
                declare_function(name, entry.line, entry.type);
                break;
            case EntryKind::call:
                add_call(name, entry.hash, entry.line, entry.type);
                break;
            case EntryKind::variable:
                make_variable(entry.tree, name, entry.hash, entry.line, entry.type,
                              entry.update_type, entry.replace_known);
                break;
            case EntryKind::use:
                make_use(name, entry.hash, entry.line, entry.use);
                break;
            case EntryKind::body_end:
                write_detail_block();
                break;
        }
    }
}

// At most this many modules' notes wait for the thread: a scan far ahead
// would only hold memory.
constexpr std::size_t most_waiting = 8;

struct StoreThread {
    std::mutex lock;
    std::condition_variable handed;  // notes to make, or the end
    std::condition_variable made;    // notes made and back
    std::vector<Notes> waiting;      // handed over, in order, not yet taken
    std::vector<Notes> spare;        // made, their room kept for the next
    bool closing = false;
    std::thread thread;
};

StoreThread store_thread;
bool noting = false;
Notes notes;  // the scanning thread's notes of the module being read
// Whether a definition or prototype was noted: the store's current function
// as the scanning thread knows it.
bool noted_function = false;

// The thread is as much on the way of the run's end as the scanning one, so
// it keeps the usual scheduling (the threads that read ahead give way).
void make_handed_notes() {
    StoreThread& s = store_thread;
    std::unique_lock<std::mutex> guard(s.lock);
    for (;;) {
        s.handed.wait(guard, [&s] { return !s.waiting.empty() || s.closing; });
        if (s.waiting.empty()) return;
        std::vector<Notes> taken;
        taken.swap(s.waiting);
        guard.unlock();
        for (Notes& each : taken) {
            make_noted(each);
            each.entries.clear();
            each.names.clear();
        }
        guard.lock();
        for (Notes& each : taken) s.spare.push_back(std::move(each));
        s.made.notify_one();
    }
}

void note(EntryKind kind, std::string_view name, std::uint64_t hash, std::int32_t line,
          std::int16_t type) {
    NotedEntry& entry = notes.entries.emplace_back();
    entry.kind = kind;
    entry.module = current_module;
    entry.type = type;
    entry.line = line;
    entry.name_at = static_cast<std::uint32_t>(notes.names.size());
    entry.name_length = static_cast<std::uint32_t>(name.size());
    entry.hash = hash;
    notes.names.append(name);
}

}  // namespace

void enter_definition(std::string_view name, std::int32_t line, std::int16_t type) {
    if (!noting) {
        define_function(name, line, type);
        return;
    }
    noted_function = true;
    note(EntryKind::definition, name, 0, line, type);
}

void enter_prototype(std::string_view name, std::int32_t line, std::int16_t type) {
    if (!noting) {
        declare_function(name, line, type);
        return;
    }
    noted_function = true;
    note(EntryKind::prototype, name, 0, line, type);
}

void enter_call(std::string_view name, std::uint64_t hash, std::int32_t line, std::int16_t type) {
    if (!noting) {
        add_call(name, hash, line, type);
        return;
    }
    note(EntryKind::call, name, hash, line, type);
}

void enter_variable(VariableEntryTree tree, std::string_view name, std::uint64_t hash,
                    std::int32_t line, std::int16_t new_type, std::int16_t update_type,
                    bool replace_known) {
    if (!noting) {
        make_variable(tree, name, hash, line, new_type, update_type, replace_known);
        return;
    }
    note(EntryKind::variable, name, hash, line, new_type);
    NotedEntry& entry = notes.entries.back();
    entry.tree = tree;
    entry.update_type = update_type;
    entry.replace_known = replace_known;
}

void enter_use(std::string_view name, std::uint64_t hash, std::int32_t line,
               const UseFlags& flags) {
    if (!noting) {
        make_use(name, hash, line, flags);
        return;
    }
    note(EntryKind::use, name, hash, line, 0);
    notes.entries.back().use = flags;
}

void enter_body_end() {
    if (!noting) {
        write_detail_block();
        return;
    }
    note(EntryKind::body_end, {}, 0, 0, 0);
}

bool has_current_function() {
    return noting ? noted_function : current_function != nullptr;
}

bool start_store_thread() {
    if (noting) return true;
    StoreThread& s = store_thread;
    s.closing = false;
    try {
        s.thread = std::thread(make_handed_notes);
    } catch (const std::system_error&) {
        return false;
    }
    noted_function = current_function != nullptr;
    noting = true;
    return true;
}

void hand_over_entries() {
    if (!noting || notes.entries.empty()) return;
    StoreThread& s = store_thread;
    Notes next;
    {
        std::unique_lock<std::mutex> guard(s.lock);
        s.made.wait(guard, [&s] { return s.waiting.size() < most_waiting; });
        s.waiting.push_back(std::move(notes));
        if (!s.spare.empty()) {
            next = std::move(s.spare.back());
            s.spare.pop_back();
        }
    }
    s.handed.notify_one();
    notes = std::move(next);
}

void finish_store_thread() {
    if (!noting) return;
    hand_over_entries();
    StoreThread& s = store_thread;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.closing = true;
    }
    s.handed.notify_one();
    s.thread.join();
    s.spare.clear();
    notes = Notes{};
    noting = false;
}
