// The function summary: one line per function with its module, its line of
// origin, its name and its type.
#include "qorm/engine/symbol_store.h"
#include "qorm/report/framing.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/store_names.h"
#include "qorm/report/text_format.h"

void function_summary_section(std::FILE* out) {
    section_title(out, function_summary_title);
    std::fputs("    Module       :   Origin   :  Function\n", out);
    light_rule(out);
    std::string text;
    for (const auto& [name, record] : function_tree) {
        const std::string_view module = module_name(record.module_index);
        const std::string_view type = type_name(record.type_index);
        // "{%-12s}   :    %-5d   :   %s()  [%s]\n", or [NONE] for the line
        text += '{';
        append_left(text, module, 12);
        if (record.origin_line > 0) {
            text += "}   :    ";
            append_int(text, record.origin_line, 5);
            text += "   :   ";
        } else {
            text += "}   :   [NONE]   :   ";
        }
        append_text(text, name);
        text += "()  [";
        append_text(text, type);
        text += "]\n";
        put_text_when_large(out, text);
    }
    put_text(out, text);
    light_rule(out);
    form_feed_line(out);
}
