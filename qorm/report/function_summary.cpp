// The function summary: one line per function with its module, its line of
// origin, its name and its type.
#include "qorm/engine/symbol_store.h"
#include "qorm/report/framing.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/store_names.h"
#include "qorm/report/text_format.h"

// The section is written in three steps that share only the output stream: the head, then a line
// for each function in a range of the tree, then the tail. The range need not be the whole tree,
// and its iteration order is the order of the lines.
void function_summary_head(std::FILE* out) {
    section_title(out, function_summary_title);
    std::fputs("    Module       :   Origin   :  Function\n", out);
    light_rule(out);
}

void function_summary_lines(std::FILE* out, FunctionTree::const_iterator first,
                            FunctionTree::const_iterator last) {
    std::string text;
    for (; first != last; ++first) {
        const auto& [name, record] = *first;
        const std::string_view module = module_name(record.module_index);
        const std::string_view type = type_name(record.type_index);
        // "{%-12s}   :    %-5d   :   %s()  [%s]\n", or [NONE] for the line
        text += '{';
        append_left(text, module, 12);
        if (is_defined(record)) {
            text += "}   :    ";
            append_int(text, record.origin_line, 5);
            text += "   :   ";
        } else {
            // Both branches add 21 characters, 9 + 5 + 7 with a line number and 8 + 6 + 7 here, so
            // the names line up until a line number exceeds five digits.
            text += "}   :   [NONE]   :   ";
        }
        append_text(text, name);
        text += "()  [";
        append_text(text, type);
        text += "]\n";
        put_text_when_large(out, text);
    }
    // Rows still held in the text must go out before the tail, which writes to the stream
    // directly.
    put_text(out, text);
}

void function_summary_tail(std::FILE* out) {
    light_rule(out);
    form_feed_line(out);
}

void function_summary_section(std::FILE* out) {
    const FunctionTree& tree = function_tree;
    function_summary_head(out);
    function_summary_lines(out, tree.begin(), tree.end());
    function_summary_tail(out);
}
