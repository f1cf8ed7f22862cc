// The lines of the calls each function makes to each of its callees, kept
// while the modules are read (the store knows only where a function was
// called, not from which body). Only the JSON document asks for them.
#pragma once

#include <string_view>
#include <vector>

#include "qorm/engine/symbol_store.h"

// Starts keeping the lines (see gather_call_lines in report_forms.h).
void start_call_lines();

// Sorts the calls kept while the modules were read out by caller, on
// `threads` threads. Called once after the last module and before any
// lines are asked for; until then there are none.
void sort_out_call_lines(int threads);

// The calls from the body of `caller` whose detail block the report reads
// (the last one written), looked up once for all its callees: null when
// nothing was kept for it.
struct CallerCalls;
const CallerCalls* calls_of(const FunctionRecord& caller);

// The calls among them to `callee`, oldest first, each line once per
// module; empty when none were kept. `callee` must be the key of the
// callee's record in function_tree (it is found by its address). The
// callees are kept in the order of their first calls, the order of the
// detail block's callee line: `next` (0 for a caller's first callee) is
// where the search starts and becomes the place after the one found, so
// that a caller's callees asked for in that order are each found at once.
const std::vector<LineRef>& call_lines(const CallerCalls* calls, std::string_view callee,
                                       std::size_t& next);
