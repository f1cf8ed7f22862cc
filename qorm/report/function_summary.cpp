// The function summary: one line per function with its module, its line of
// origin, its name and its type.
#include "qorm/engine/symbol_store.h"
#include "qorm/report/framing.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/store_names.h"

void function_summary_section(std::FILE* out) {
    section_title(out, function_summary_title);
    std::fputs("    Module       :   Origin   :  Function\n", out);
    light_rule(out);
    for (const auto& [name, record] : function_tree) {
        std::string module(module_name(record.module_index));
        std::string type(type_name(record.type_index));
        if (record.origin_line > 0)
            std::fprintf(out, "{%-12s}   :    %-5d   :   %s()  [%s]\n", module.c_str(),
                         record.origin_line, name.c_str(), type.c_str());
        else
            std::fprintf(out, "{%-12s}   :   [NONE]   :   %s()  [%s]\n", module.c_str(),
                         name.c_str(), type.c_str());
    }
    light_rule(out);
    form_feed_line(out);
}
