// The long options of qorm (--name or --name=value): what the report should
// look like beyond the letter options. They are taken out of the command
// line before the letter options are parsed, so those never see them; the
// driver, the call tree and the other report forms read the record.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

enum class TreeStyle {
    full,   // every subtree drawn again under every caller
    brief,  // a function's callees drawn at its first appearance only
};

enum class ReportFormat {
    text,  // the report
    json,  // one JSON document (docs/qorm-json.md)
    dot,   // the call graph as a Graphviz digraph
};

struct LongOptions {
    TreeStyle tree_style = TreeStyle::full;
    std::vector<std::string> roots;  // --root, in the order given; empty: main or WinMain
    int depth = -1;                  // --depth: deepest level drawn (roots are level 0); -1 none
    bool files_from_given = false;
    std::string files_from;  // --files-from: a file of one pattern a line, "-" standard input
    ReportFormat format = ReportFormat::text;
    int threads = 0;  // --threads: how many threads the run works with; 0 the default
};

// The one instance of the run.
extern LongOptions long_options;

// Puts every long option back to its default.
void reset_long_options();

// Takes the long options this program knows (--tree, --root, --depth,
// --files-from, --format, --threads) out of argv, wherever they stand, keeping the
// order of the rest; argc becomes the new count. Other arguments that begin
// with "--" stay for the letter options, which ignore them as before. A bad
// value writes one line naming the option to `errors` and gives false.
bool take_long_options(int& argc, char** argv, std::FILE* errors);
