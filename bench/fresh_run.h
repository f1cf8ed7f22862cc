// The start of a qorm run for the micro-benchmarks: default flags, the
// delivered reserved words, an empty store with "[unknown]" and one module
// current, and a fresh detail file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "qorm/engine/detail_file.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/scanner.h"
#include "qorm/engine/symbol_store.h"

// Loads the reserved words once per process; ends the benchmark when the
// word file is not where the build says.
inline void load_delivered_words() {
    static bool loaded = false;
    if (loaded) return;
    reset_reserved_words();
    if (!read_word_file(std::string(PROJECT_SOURCE_DIR) + "/qorm/words/res_word.txt")) {
        std::fprintf(stderr, "cannot read qorm/words/res_word.txt of the source tree\n");
        std::exit(1);
    }
    loaded = true;
}

// Empties the store (keeping the reserved words) and opens a new detail
// file, so that every timed stretch starts from the same state.
inline void fresh_run() {
    load_delivered_words();
    reset_run_flags();
    reset_symbol_store();
    reset_scan_state();
    if (!open_detail_file()) {
        std::fprintf(stderr, "cannot open the temporary detail file\n");
        std::exit(1);
    }
    module_table_add("[unknown]");
    current_module = module_table_add("bench.c");
}
