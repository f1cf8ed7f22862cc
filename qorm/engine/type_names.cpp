// Type-name lookup. Every reserved token of every file is looked up here, so
// a hash index stands beside the table instead of a walk over 200 slots.
#include "qorm/engine/type_names.h"

#include <array>

#include "qorm/engine/name_hash.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/symbol_store.h"

namespace {

// Open addressing over the slots of the table, keyed by the token's hash,
// which the scanner has already computed: with at most 200 names in 512
// entries a probe seldom passes more than one entry.
struct IndexEntry {
    std::uint64_t hash = 0;
    std::int16_t slot = 0;  // 0: the entry is free
};

constexpr std::size_t index_entries = 512;
static_assert(index_entries >= 2 * type_name_slots);

struct TypeNameIndex {
    std::array<IndexEntry, index_entries> entries{};
    // Slots 1 to indexed_count - 1 are in the index. The table only grows
    // by add_type_name, and whatever puts it back to the built-in names
    // (reset_symbol_store) resets the index, so a count that differs means
    // new slots.
    std::int16_t indexed_count = 0;
};

constinit TypeNameIndex the_index;

std::size_t first_entry(std::uint64_t hash) {
    return hash & (index_entries - 1);
}

std::size_t next_entry(std::size_t i) {
    return (i + 1) & (index_entries - 1);
}

// The slot of the first name in the index equal to `token`, or 0.
std::int16_t find_slot(const TypeNameIndex& idx, std::string_view token, std::uint64_t hash) {
    for (std::size_t i = first_entry(hash);; i = next_entry(i)) {
        const IndexEntry& entry = idx.entries[i];
        if (entry.slot == 0) return 0;
        if (entry.hash == hash && type_name_table[entry.slot] == token) return entry.slot;
    }
}

// Adds slot `slot` unless an earlier slot holds the same name, which keeps
// the first index of a name.
void index_slot(TypeNameIndex& idx, std::int16_t slot) {
    const std::string& name = type_name_table[slot];
    const std::uint64_t hash = name_hash(name);
    if (find_slot(idx, name, hash) != 0) return;
    std::size_t i = first_entry(hash);
    while (idx.entries[i].slot != 0) i = next_entry(i);
    idx.entries[i] = IndexEntry{hash, slot};
}

void sync(TypeNameIndex& idx) {
    const std::int16_t count = type_name_count;
    if (idx.indexed_count > count) idx = TypeNameIndex{};
    for (std::int16_t i = idx.indexed_count == 0 ? 1 : idx.indexed_count; i < count; ++i)
        index_slot(idx, i);
    idx.indexed_count = count;
}

}  // namespace

std::int16_t type_name_index(std::string_view token, std::uint64_t hash) {
    TypeNameIndex& idx = the_index;
    if (idx.indexed_count != type_name_count) sync(idx);
    return find_slot(idx, token, hash);
}

std::int16_t type_name_index(std::string_view token) {
    return type_name_index(token, name_hash(token));
}

void add_type_name(std::string_view name) {
    if (type_name_count >= type_name_slots) return;
    type_name_table[type_name_count] = std::string(name);
    ++type_name_count;
    add_reserved_word(name);
}

void reset_type_name_index() {
    the_index = TypeNameIndex{};
}
