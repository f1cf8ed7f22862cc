// The verbose function section: for each function its users, then, read
// back from its detail block, its callees, parameters, locals and the
// globals its body uses.
#include <algorithm>
#include <string_view>
#include <vector>

#include "qorm/engine/run_flags.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/detail_reader.h"
#include "qorm/report/framing.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/report_settings.h"
#include "qorm/report/store_names.h"
#include "qorm/report/text_format.h"

namespace {

// Callees go in 39-character cells, two to a default line and three to a
// wide one; col starts far beyond any width so that the first cell always
// opens a new line.
void write_calls(std::FILE* out, std::string_view module) {
    std::fputs("   CALLS:", out);
    static std::string text;
    text.clear();
    int col = 1000;
    int count = 0;
    while (next_detail_char() != '\n') {
        ++count;
        if (col >= report_settings.report_width) {
            std::fputc('\n', out);
            col = 20;
        }
        const std::string_view callee = read_detail_view();
        read_detail_number();
        // "   {%-12s}%.17s...()" or "   {%-12s}%20s()"
        text += "   {";
        append_left(text, module, 12);
        text += '}';
        if (callee.size() > 20) {
            text += c_text(callee).substr(0, 17);
            text += "...()";
        } else {
            append_right(text, callee, 20);
            text += "()";
        }
        put_text(out, text);
        col += 40;
    }
    if (count == 0) std::fputs("  [NONE]", out);
    std::fputc('\n', out);
}

void write_parameters(std::FILE* out) {
    std::fputs("   INPUT PARAMETERS:\n", out);
    for (;;) {
        int c = next_detail_char();
        if (c == '\n') return;
        if (c == '\t') {
            std::fputs("     [NONE]\n", out);
            return;
        }
        const std::string_view name = read_detail_view();
        const std::string_view type = type_name(static_cast<int>(read_detail_number()));
        static std::string text;  // "     %s [%s]\n"
        text.clear();
        append_name_and_type(text, name, type);
        text += '\n';
        put_text(out, text);
    }
}

// One variable line of the block: name, type, then its signed line numbers
// up to the line end. The first output line holds 9 entries at the default
// width, the following ones 10 (col restarts at 16, not 17).
void write_variable(std::FILE* out) {
    const std::string_view name = read_detail_view();
    const std::string_view type = type_name(static_cast<int>(read_detail_number()));
    // The line and its entries are put together in memory and written in
    // one piece: "     %s [%s]\n          ", then the entries.
    static std::string entries;
    entries.clear();
    append_name_and_type(entries, name, type);
    static std::vector<long> lines;
    read_detail_numbers(lines);
    // The entries go straight into room made for each with a line break
    // before it, and the text is trimmed after.
    static constexpr std::string_view new_line = "\n          ";
    const std::size_t start = entries.size();
    entries.resize(start + (lines.size() + 1) * (new_line.size() + reference_entry_room) + 1);
    char* at = std::copy(new_line.begin(), new_line.end(), entries.data() + start);
    int col = 10;
    for (const long line : lines) {
        col += 7;
        if (col > report_settings.report_width) {
            at = std::copy(new_line.begin(), new_line.end(), at);
            col = 16;
        }
        at = put_reference_entry(at, static_cast<int>(line));
    }
    *at++ = '\n';
    entries.resize(static_cast<std::size_t>(at - entries.data()));
    std::fwrite(entries.data(), 1, entries.size(), out);
}

void write_variables(std::FILE* out) {
    std::fputs("   LOCAL VARIABLES:\n", out);
    for (;;) {
        int c = next_detail_char();
        if (c == '\n') return;
        if (c == '\t') {
            std::fputs("     [NONE]\n", out);
            continue;
        }
        if (c == '\v') {
            light_rule(out);
            std::fputs("   GLOBAL VARIABLES:\n", out);
        }
        write_variable(out);
    }
}

void write_entry(std::FILE* out, std::string_view name, const FunctionRecord& record) {
    const std::string_view module = module_name(record.module_index);
    const std::string_view type = type_name(record.type_index);
    static std::string text;  // "%s()  [%s] : {%s} : %d\n"
    text.clear();
    append_text(text, name);
    text += "()  [";
    append_text(text, type);
    text += "] : {";
    append_text(text, module);
    text += "} : ";
    append_int(text, record.origin_line);
    text += '\n';
    put_text(out, text);
    heavy_rule(out);
    std::fputs("   USERS:", out);
    if (record.references.empty())
        std::fputs("  [NONE]", out);
    else
        store_reference_lines(out, record.references);
    std::fputc('\n', out);
    if (record.detail_position != -1 && seek_detail_block(record.detail_position)) {
        light_rule(out);
        write_calls(out, module);
        light_rule(out);
        write_parameters(out);
        light_rule(out);
        write_variables(out);
    }
    if (!report_settings.format_string.empty()) format_string_lines(out);
    heavy_rule(out);
}

}  // namespace

void verbose_section(std::FILE* out) {
    section_title(out, functions_title);
    for (const auto& [name, record] : function_tree)
        if (record.origin_line > 0 || list_unoriginated) write_entry(out, name, record);
    form_feed_line(out);
}
