// The state of the scan of one file (ScanContext) and the scanner state that
// the whole run shares.
#pragma once

#include <cstdio>
#include <string>

#include "qorm/engine/line_reader.h"
#include "qorm/engine/token_hints.h"

// One per file being scanned, fresh when its scan starts. A header scanned
// inside a module has its own, so its line numbers, braces and function
// state are its own and the includer's resume unchanged afterwards.
struct ScanContext {
    int line_number = 0;       // line being scanned; the first line read is 1
    bool in_comment = false;   // inside a block comment
    char quote_char = 0;       // quote of the literal being skipped, or 0; carries over lines
    bool continued = false;    // a backslash outside literals on this line
    bool in_function = false;  // a definition was recognised and its body has not closed
    int brace_depth = 0;       // '{' minus '}' in this file, outside #define lines
    bool window_proc_pending = false;  // the next name is a window procedure

    LineReader reader;  // the file's pieces and the read position
    LineText line;      // the text being walked (after a prototype, the last line read ahead)
    std::string token;  // the token buffer
    std::FILE* report = nullptr;  // where the "Header:" lines go
    // Tokens cut ahead for this file (see token_hints.h), in order of
    // position; next_hint is the first one not passed yet.
    const TokenHint* next_hint = nullptr;
    const TokenHint* hints_end = nullptr;
};

// Shared by every file of the run and never reset between modules.
struct ScannerState {
    // The current line, or the directive it continues, began with '#'.
    bool preprocessor_line = false;
    // Headers being scanned inside each other; 0 in a module's own text.
    int include_depth = 0;
};

extern ScannerState scanner_state;
