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
// belongs to, so p->x is typed as p.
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
    const std::int16_t local_type =
        flags.scope_mark ? variable_not_found : variable_type(function.locals, base, base_hash);
    const bool local = local_type != variable_not_found;
    std::int16_t type = local_type;
    if (!local) {
        type = variable_type(global_tree, base, base_hash);
        if (type == variable_not_found) type = 0;
    }
    const std::int16_t new_type = use_new_type(flags, type, false);
    const std::int16_t update_type = use_update_type(flags, type);
    record_variable(local ? function.locals : global_tree, name, hash, line, new_type, update_type,
                    !whole);
    if (!local)
        record_variable(function.globals_used, name, hash, line, use_new_type(flags, type, true),
                        update_type, !whole);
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
    EntryKind kind = EntryKind::body_end;
    VariableEntryTree tree = VariableEntryTree::global;
    bool replace_known = false;
    UseFlags use;
    std::int16_t module = 0;  // current_module when it was noted
    std::int16_t type = 0;    // the type, or the new type of a variable
    std::int16_t update_type = 0;
    std::int32_t line = 0;
    std::uint32_t name_at = 0;
    std::uint32_t name_length = 0;
    std::uint64_t hash = 0;
};

struct Notes {
    std::vector<NotedEntry> entries;
    std::string names;
};

void make_entry(const NotedEntry& entry, std::string_view name) {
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
            make_variable(entry.tree, name, entry.hash, entry.line, entry.type, entry.update_type,
                          entry.replace_known);
            break;
        case EntryKind::use:
            make_use(name, entry.hash, entry.line, entry.use);
            break;
        case EntryKind::body_end:
            write_detail_block();
            break;
    }
}

void make_noted(const Notes& notes) {
    for (const NotedEntry& entry : notes.entries)
        make_entry(entry, std::string_view(notes.names.data() + entry.name_at, entry.name_length));
}

// The notes go round a ring of module places: the scanning thread fills
// one while the store's thread makes those handed over before it, and waits
// when the ring is full, since a scan far ahead would only hold memory. A
// place keeps its room from one round to the next. Modules take the two
// threads very different times, so the ring is long enough for either to
// run ahead through a stretch of the other's slow modules: at 8 places the
// threads waited for each other often enough to cost a tenth of the run.
constexpr std::size_t ring_places = 32;

struct StoreThread {
    std::mutex lock;
    std::condition_variable handed;  // notes to make, or the end
    std::condition_variable made;    // a place made free
    Notes ring[ring_places];
    std::size_t handed_count = 0;  // places handed over so far
    std::size_t made_count = 0;    // of those, the ones made
    bool closing = false;
    std::thread thread;
};

// Made once and never destroyed: the program ends without tearing it down.
StoreThread& store_thread = *new StoreThread;
bool noting = false;
// Whether a definition or prototype was noted: the store's current function
// as the scanning thread knows it.
bool noted_function = false;

// The place the scanning thread fills.
Notes& filling() {
    return store_thread.ring[store_thread.handed_count % ring_places];
}

// The thread is as much on the way of the run's end as the scanning one, so
// it keeps the usual scheduling (the threads that read ahead give way).
void make_handed_notes() {
    StoreThread& s = store_thread;
    std::unique_lock<std::mutex> guard(s.lock);
    for (;;) {
        s.handed.wait(guard, [&s] { return s.made_count < s.handed_count || s.closing; });
        if (s.made_count == s.handed_count) return;
        Notes& notes = s.ring[s.made_count % ring_places];
        guard.unlock();
        make_noted(notes);
        notes.entries.clear();
        notes.names.clear();
        guard.lock();
        ++s.made_count;
        s.made.notify_one();
    }
}

NotedEntry entry_of(EntryKind kind, std::int32_t line, std::int16_t type, std::uint64_t hash) {
    NotedEntry entry;
    entry.kind = kind;
    entry.line = line;
    entry.type = type;
    entry.hash = hash;
    return entry;
}

// Notes the entry with a copy of its name. Made at once, an entry goes
// straight to the store instead (the enter_ functions below).
void note(NotedEntry entry, std::string_view name) {
    entry.module = current_module;
    if (entry.kind == EntryKind::definition || entry.kind == EntryKind::prototype)
        noted_function = true;
    Notes& notes = filling();
    entry.name_at = static_cast<std::uint32_t>(notes.names.size());
    entry.name_length = static_cast<std::uint32_t>(name.size());
    notes.names.append(name);
    notes.entries.push_back(entry);
}

}  // namespace

void enter_definition(std::string_view name, std::int32_t line, std::int16_t type) {
    if (!noting) {
        define_function(name, line, type);
        return;
    }
    note(entry_of(EntryKind::definition, line, type, 0), name);
}

void enter_prototype(std::string_view name, std::int32_t line, std::int16_t type) {
    if (!noting) {
        declare_function(name, line, type);
        return;
    }
    note(entry_of(EntryKind::prototype, line, type, 0), name);
}

void enter_call(std::string_view name, std::uint64_t hash, std::int32_t line, std::int16_t type) {
    if (!noting) {
        add_call(name, hash, line, type);
        return;
    }
    note(entry_of(EntryKind::call, line, type, hash), name);
}

void enter_variable(VariableEntryTree tree, std::string_view name, std::uint64_t hash,
                    std::int32_t line, std::int16_t new_type, std::int16_t update_type,
                    bool replace_known) {
    if (!noting) {
        make_variable(tree, name, hash, line, new_type, update_type, replace_known);
        return;
    }
    NotedEntry entry = entry_of(EntryKind::variable, line, new_type, hash);
    entry.tree = tree;
    entry.update_type = update_type;
    entry.replace_known = replace_known;
    note(entry, name);
}

void enter_use(std::string_view name, std::uint64_t hash, std::int32_t line,
               const UseFlags& flags) {
    if (!noting) {
        make_use(name, hash, line, flags);
        return;
    }
    NotedEntry entry = entry_of(EntryKind::use, line, 0, hash);
    entry.use = flags;
    note(entry, name);
}

void enter_body_end() {
    if (!noting) {
        write_detail_block();
        return;
    }
    note(entry_of(EntryKind::body_end, 0, 0, 0), {});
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
    if (!noting || filling().entries.empty()) return;
    StoreThread& s = store_thread;
    {
        std::unique_lock<std::mutex> guard(s.lock);
        ++s.handed_count;
        s.handed.notify_one();
        s.made.wait(guard, [&s] { return s.handed_count - s.made_count < ring_places; });
    }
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
    for (Notes& notes : s.ring) notes = Notes{};
    noting = false;
}
