// Looking up and adding the names of the type-name table: the built-in type
// words and the tags and typedef names learnt while scanning.
#pragma once

#include <cstdint>
#include <string_view>

// The first index from 1 to type_name_count - 1 whose name equals `token`
// exactly, or 0 (entry 0, "unknown", never matches).
std::int16_t type_name_index(std::string_view token);

// The same, for a token whose name_hash the caller already has.
std::int16_t type_name_index(std::string_view token, std::uint64_t hash);

// While the table has room (type_name_count below 200): the name goes into
// slot type_name_count, the count grows by one and the name becomes a
// reserved word. When the table is full nothing happens.
void add_type_name(std::string_view name);

// Forgets the lookup index; whatever puts the table back to its built-in
// names calls this.
void reset_type_name_index();
