// The report in forms for programs rather than people: a JSON document of
// the whole cross-reference and the call graph for Graphviz. Each replaces
// the text report (the source file summary included) when --format asks for
// it; both read the store, the detail file and the module records.
#pragma once

#include <cstdio>

// Makes the run keep the line of every call for each caller, which the JSON
// document lists and the store does not keep. Called before the first
// module is read.
void gather_call_lines();

// One JSON document: modules and headers, functions, globals, the roots of
// the tree (docs/qorm-json.md).
void json_report(std::FILE* out);

// The call graph as a Graphviz digraph: a node per function the call tree
// would draw, undefined callees dashed, an edge per caller and callee.
void dot_graph(std::FILE* out);
