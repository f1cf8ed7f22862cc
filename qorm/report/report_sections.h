// The report sections that follow the source file summary. Each reads the
// symbol store (read-only) and the detail file, takes its width and rule
// characters from report_settings, and writes to out. The driver calls them
// in the fixed order: globals, function summary, verbose functions, tree.
#pragma once

#include <cstdio>

#include "qorm/engine/symbol_store.h"

// "G L O B A L  V A R I A B L E S / C O N S T A N T S": every global name
// with its type and its references grouped by module.
void global_variables_section(std::FILE* out);

// "F U N C T I O N  S U M M A R Y": one line per function.
void function_summary_section(std::FILE* out);

// "F U N C T I O N S": users, callees, parameters, locals and globals used
// of each defined function (of every function with -o).
void verbose_section(std::FILE* out);

// The call tree rooted at main, or at WinMain and the window procedures in
// Windows mode.
void call_tree_section(std::FILE* out);

// The trees sort themselves at their first walk. This sorts both before
// any thread reads them, so that threads only read; with `threads` above
// one the two are sorted side by side.
void sort_store_trees(int threads);

// The three sections above in parts, for a report put together on several
// threads: each section is its head, then the lines of its records in name
// order, in as many consecutive ranges as the caller likes, then its tail.
// The lines of a range depend on nothing but the range's own records, so
// ranges can be written side by side into texts of their own. The trees
// must be in name order already (a walk of them sorts them once), since
// threads only read them.
void global_variables_head(std::FILE* out);
void global_variables_lines(std::FILE* out, VariableTree::const_iterator first,
                            VariableTree::const_iterator last);
void global_variables_tail(std::FILE* out);
void function_summary_head(std::FILE* out);
void function_summary_lines(std::FILE* out, FunctionTree::const_iterator first,
                            FunctionTree::const_iterator last);
void function_summary_tail(std::FILE* out);
void verbose_head(std::FILE* out);
void verbose_entries(std::FILE* out, FunctionTree::const_iterator first,
                     FunctionTree::const_iterator last);
void verbose_tail(std::FILE* out);

// The sections the run flags ask for, in their fixed order (globals,
// function summary and verbose functions with cross_reference_output, else
// the function summary alone with summary_output; then the tree with
// tree_output). With more than one thread the parts before the tree are put
// together on `threads` threads, each into a text of its own, and written
// in order; the bytes written are the same for every count.
void report_sections(std::FILE* out, int threads);
