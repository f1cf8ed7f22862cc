// The verbose function section: for each function its users, then, read
// back from its detail block, its callees, parameters, locals and the
// globals its body uses.
#include <algorithm>
#include <string_view>
#include <vector>

#include "qorm/engine/detail_block.h"
#include "qorm/engine/report_settings.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/detail_reader.h"
#include "qorm/report/framing.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/store_names.h"
#include "qorm/report/text_format.h"

namespace {

// Each function's entry is put together in memory and written in one piece:
// the section is most of a report, and a write per line or cell cost more
// than building them.

// Callees go in 39-character cells, "   {%-12s}%20s()", two to a default
// line and three to a wide one. The column counts a cell as 40 and a line
// as starting at 20; it starts far beyond any width so that the first cell
// always opens a new line.
constexpr int callee_name_width = 20;
constexpr int callee_cut_length = callee_name_width - 3;  // and "..."
constexpr int callee_cell_columns = 40;
constexpr int callee_line_start = 20;
constexpr int beyond_any_width = 1000;

void add_calls(std::string& text, std::string_view module) {
    text += "   CALLS:";
    const std::string_view shown_module = c_text(module);
    static constexpr std::string_view blanks = "                    ";
    static_assert(blanks.size() >= callee_name_width && blanks.size() >= module_field_width);
    int col = beyond_any_width;
    int count = 0;
    while (next_detail_char() != detail_line_end) {
        ++count;
        if (col >= report_settings.report_width) {
            text += '\n';
            col = callee_line_start;
        }
        // A name cut short at a NUL as "%s" cuts it is still long by its
        // whole length.
        const std::string_view whole = read_detail_view();
        const std::string_view callee = c_text(whole);
        read_detail_number();
        // "   {%-12s}%.17s...()" or "   {%-12s}%20s()", written into room
        // made for the cell.
        const std::size_t start = text.size();
        text.resize(start + 4 + std::max<std::size_t>(shown_module.size(), module_field_width) + 1 +
                    callee_name_width + 5);
        char* at = put_chars(text.data() + start, "   {");
        at = put_chars(at, shown_module);
        if (shown_module.size() < module_field_width)
            at = put_chars(at, blanks.substr(0, module_field_width - shown_module.size()));
        *at++ = '}';
        if (whole.size() > callee_name_width) {
            at = put_chars(at, callee.substr(0, callee_cut_length));
            at = put_chars(at, "...()");
        } else {
            at = put_chars(at, blanks.substr(0, callee_name_width - callee.size()));
            at = put_chars(at, callee);
            at = put_chars(at, "()");
        }
        text.resize(static_cast<std::size_t>(at - text.data()));
        col += callee_cell_columns;
    }
    if (count == 0) text += "  [NONE]";
    text += '\n';
}

void add_parameters(std::string& text) {
    text += "   INPUT PARAMETERS:\n";
    for (;;) {
        int c = next_detail_char();
        if (c == detail_line_end) return;
        if (c == detail_empty_part) {
            text += "     [NONE]\n";
            return;
        }
        const std::string_view name = read_detail_view();
        const std::string_view type = type_name(static_cast<int>(read_detail_number()));
        // "     %s [%s]\n"
        append_name_and_type(text, name, type);
        text += '\n';
    }
}

// One variable line of the block: name, type, then its signed line numbers
// up to the line end. The first output line holds 9 entries at the default
// width, the following ones 10: the column starts at the indent, and after
// a wrap one short of the indent and the entry that follows it.
constexpr int variable_lines_indent = 10;
constexpr int variable_wrap_column = variable_lines_indent + reference_entry_width - 1;

void add_variable(std::string& text) {
    const std::string_view name = read_detail_view();
    const std::string_view type = type_name(static_cast<int>(read_detail_number()));
    thread_local std::vector<long> lines;
    read_detail_numbers(lines);
    // "     %s [%s]\n          ", then the entries: all go straight into
    // room made for the head and for each entry with a line break before
    // it, and the text is trimmed after.
    static constexpr std::string_view new_line = "\n          ";
    const std::size_t start = text.size();
    text.resize(start + name_and_type_room(name, type) +
                (lines.size() + 1) * (new_line.size() + reference_entry_room) + 1);
    char* at = put_name_and_type(text.data() + start, name, type);
    at = put_chars(at, new_line);
    static_assert(new_line.size() == 1 + variable_lines_indent);
    int col = variable_lines_indent;
    for (const long line : lines) {
        col += reference_entry_width;
        if (col > report_settings.report_width) {
            at = put_chars(at, new_line);
            col = variable_wrap_column;
        }
        at = put_reference_entry(at, static_cast<int>(line));
    }
    *at++ = '\n';
    text.resize(static_cast<std::size_t>(at - text.data()));
}

void add_variables(std::string& text) {
    text += "   LOCAL VARIABLES:\n";
    for (;;) {
        int c = next_detail_char();
        if (c == detail_line_end) return;
        if (c == detail_empty_part) {
            text += "     [NONE]\n";
            continue;
        }
        if (c == detail_globals_mark) {
            append_light_rule(text);
            text += "   GLOBAL VARIABLES:\n";
        }
        add_variable(text);
    }
}

void write_entry(std::FILE* out, std::string_view name, const FunctionRecord& record) {
    const std::string_view module = module_name(record.module_index);
    const std::string_view type = type_name(record.type_index);
    thread_local std::string text;
    text.clear();
    // "%s()  [%s] : {%s} : %d\n"
    append_text(text, name);
    text += "()  [";
    append_text(text, type);
    text += "] : {";
    append_text(text, module);
    text += "} : ";
    append_int(text, record.origin_line);
    text += '\n';
    append_heavy_rule(text);
    text += "   USERS:";
    if (record.references.empty())
        text += "  [NONE]";
    else
        append_store_reference_lines(text, record.references);
    text += '\n';
    if (record.detail_position != -1 && seek_detail_block(record.detail_position)) {
        append_light_rule(text);
        add_calls(text, module);
        append_light_rule(text);
        add_parameters(text);
        append_light_rule(text);
        add_variables(text);
    }
    append_format_string_lines(text);
    append_heavy_rule(text);
    put_text(out, text);
}

}  // namespace

void verbose_head(std::FILE* out) {
    section_title(out, functions_title);
}

void verbose_entries(std::FILE* out, FunctionTree::const_iterator first,
                     FunctionTree::const_iterator last) {
    for (; first != last; ++first) {
        const auto& [name, record] = *first;
        if (is_defined(record) || list_unoriginated) write_entry(out, name, record);
    }
}

void verbose_tail(std::FILE* out) {
    form_feed_line(out);
}

void verbose_section(std::FILE* out) {
    const FunctionTree& tree = function_tree;
    verbose_head(out);
    verbose_entries(out, tree.begin(), tree.end());
    verbose_tail(out);
}
