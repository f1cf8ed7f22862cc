// The names the report shows for the store's indexes: modules from the
// module table, types from the type-name table, and references as the
// framing's reference entries.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qorm/engine/symbol_store.h"
#include "qorm/report/framing.h"

// The module table's name for an index; "[unknown]"-style entry 0 for an
// index the table does not hold.
std::string_view module_name(int module_index);

// The type-name table's word for an index; "unknown" for one out of range.
std::string_view type_name(int type_index);

// Appends the lines of a store reference list (oldest first) as module
// groups.
void append_store_reference_lines(std::string& text, std::span<const LineRef> references);
