// Type-name lookup. Every reserved token of every file is looked up here, so
// a hash index stands beside the table instead of a walk over 200 slots.
#include "qorm/engine/type_names.h"

#include <string>
#include <unordered_map>

#include "qorm/engine/name_hash.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/symbol_store.h"

namespace {

// Lets the index be searched with a string_view, without a copy per token.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return name_hash(s); }
};

struct TypeNameIndex {
    std::unordered_map<std::string, std::int16_t, NameHash, std::equal_to<>> first_index;
    std::int16_t indexed_count = 0;
    std::string last_indexed;  // the name in slot indexed_count - 1 when indexed
};

TypeNameIndex& index() {
    static TypeNameIndex the_index;
    return the_index;
}

// Brings the index up to the table. A table that shrank or whose last slot
// no longer holds what was indexed has been reset: index it afresh.
void sync(TypeNameIndex& idx) {
    const std::int16_t count = type_name_count;
    if (idx.indexed_count > count ||
        (idx.indexed_count > 0 && type_name_table[idx.indexed_count - 1] != idx.last_indexed)) {
        idx.first_index.clear();
        idx.indexed_count = 0;
    }
    if (idx.indexed_count == count) return;
    for (std::int16_t i = idx.indexed_count == 0 ? 1 : idx.indexed_count; i < count; ++i)
        idx.first_index.emplace(type_name_table[i], i);  // emplace keeps the first index of a name
    idx.indexed_count = count;
    idx.last_indexed = type_name_table[count - 1];
}

}  // namespace

std::int16_t type_name_index(std::string_view token) {
    TypeNameIndex& idx = index();
    sync(idx);
    auto it = idx.first_index.find(token);
    return it == idx.first_index.end() ? 0 : it->second;
}

void add_type_name(std::string_view name) {
    if (type_name_count >= type_name_slots) return;
    type_name_table[type_name_count] = std::string(name);
    ++type_name_count;
    add_reserved_word(name);
}

void reset_type_name_index() {
    index() = TypeNameIndex{};
}
