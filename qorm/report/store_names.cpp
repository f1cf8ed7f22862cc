// Index-to-name lookups shared by the sections. The indexes come from the
// same run, so an index out of range means a damaged store; it is shown as
// the table's entry 0 rather than read past the table.
#include "qorm/report/store_names.h"

std::string_view module_name(int module_index) {
    if (module_index < 0 || module_index >= module_count ||
        module_index >= static_cast<int>(module_table.size()))
        module_index = 0;
    if (module_table.empty()) return "[unknown]";
    return module_table[module_index];
}

std::string_view type_name(int type_index) {
    if (type_index < 0 || type_index >= type_name_slots) type_index = 0;
    return type_name_table[type_index];
}

void append_store_reference_lines(std::string& text, std::span<const LineRef> references) {
    append_reference_list_lines(text, references, module_name);
}
