// The global variables section: every name of the global tree with its type
// and its references grouped by module.
#include "qorm/engine/symbol_store.h"
#include "qorm/report/framing.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/store_names.h"
#include "qorm/report/text_format.h"

void global_variables_section(std::FILE* out) {
    section_title(out, global_variables_title);
    for (const auto& [name, record] : global_tree) {
        std::string_view type = type_name(record.type_index);
        static std::string text;  // "     %s [%.*s]     "
        text.clear();
        append_name_and_type(text, name, type);
        text += "     ";
        put_text(out, text);
        store_reference_lines(out, record.references);
        std::fputc('\n', out);
    }
    light_rule(out);
    form_feed_line(out);
}
