// The report sections that follow the source file summary. Each reads the
// symbol store (read-only) and the detail file, takes its width and rule
// characters from report_settings, and writes to out. The driver calls them
// in the fixed order: globals, function summary, verbose functions, tree.
#pragma once

#include <cstdio>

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
