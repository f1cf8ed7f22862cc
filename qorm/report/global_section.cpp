// The global variables section: every name of the global tree with its type
// and its references grouped by module.
#include "qorm/engine/symbol_store.h"
#include "qorm/report/framing.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/store_names.h"
#include "qorm/report/text_format.h"

void global_variables_head(std::FILE* out) {
    section_title(out, global_variables_title);
}

void global_variables_lines(std::FILE* out, VariableTree::const_iterator first,
                            VariableTree::const_iterator last) {
    // Several threads may write parts of the section at once, each into a
    // text of its own.
    thread_local std::string text;
    text.clear();
    for (; first != last; ++first) {
        const auto& [name, record] = *first;
        std::string_view type = type_name(record.type_index);
        // "     %s [%.*s]     ", the references, a line end
        append_name_and_type(text, name, type);
        text += "     ";
        append_store_reference_lines(text, record.references);
        text += '\n';
        put_text_when_large(out, text);
    }
    put_text(out, text);
}

void global_variables_tail(std::FILE* out) {
    light_rule(out);
    form_feed_line(out);
}

void global_variables_section(std::FILE* out) {
    const VariableTree& tree = global_tree;
    global_variables_head(out);
    global_variables_lines(out, tree.begin(), tree.end());
    global_variables_tail(out);
}
