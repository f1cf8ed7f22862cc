// The report in forms for programs rather than people: a JSON document of
// the whole cross-reference and the call graph for Graphviz. Each replaces
// the text report (the source file summary included) when --format asks for
// it; both read the store, the detail file and the module records.
#pragma once

#include <cstdio>

// Makes the run build each body's part of the JSON document as the scan
// goes: its callees with the line of every call, which the store does not
// keep, and its variables. Called before the first module is read.
void prepare_json_report();

// One JSON document: modules and headers, functions, globals, the roots of
// the tree (docs/qorm-json.md).
void json_report(std::FILE* out);

// The call graph as a Graphviz digraph: a node per function the call tree
// would draw, undefined callees dashed, an edge per caller and callee.
void dot_graph(std::FILE* out);
