// The call graph in Graphviz's language. Node names and labels are quoted
// strings, in which only the quote and the backslash need an escape (a
// backslash starts Graphviz's own label escapes such as \n); the text is
// made valid UTF-8, the input charset Graphviz expects.
#include <string>
#include <string_view>

#include "qorm/engine/symbol_store.h"
#include "qorm/report/report_forms.h"
#include "qorm/report/store_names.h"
#include "qorm/report/tree_reach.h"
#include "qorm/report/utf8_text.h"

namespace {

void append_escaped(std::string& out, std::string_view text) {
    std::string room;
    for (const char c : utf8_text(text, room)) {
        if (c == '"' || c == '\\') out += '\\';
        // A line end inside a name would break the line of the graph;
        // Graphviz reads it as a blank anyway.
        out += c == '\n' || c == '\r' ? ' ' : c;
    }
}

void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    append_escaped(out, text);
    out += '"';
}

// "name\nMODULE.C:line" for a defined function, "name\n[unknown]" dashed for
// one that is only called, as the tree shows it.
void append_node(std::string& out, const std::string& name) {
    const FunctionRecord* record = find_function(name, false, 0);
    const bool defined = record != nullptr && is_defined(*record);
    out += "  ";
    append_quoted(out, name);
    out += " [label=\"";
    append_escaped(out, name);
    out += "\\n";
    append_escaped(out, module_name(defined ? record->module_index : 0));
    if (defined) out += ":" + std::to_string(record->origin_line);
    out += '"';
    if (!defined) out += ", style=dashed";
    out += "];\n";
}

}  // namespace

void dot_graph(std::FILE* out) {
    const TreeReach reach = tree_reach(stderr);
    std::string text = "digraph calls {\n  node [shape=box];\n";
    for (const std::string& node : reach.nodes) append_node(text, node);
    for (const auto& [from, to] : reach.edges) {
        text += "  ";
        append_quoted(text, reach.nodes[from]);
        text += " -> ";
        append_quoted(text, reach.nodes[to]);
        text += ";\n";
        if (text.size() >= 64 * 1024) {
            std::fwrite(text.data(), 1, text.size(), out);
            text.clear();
        }
    }
    text += "}\n";
    std::fwrite(text.data(), 1, text.size(), out);
}
