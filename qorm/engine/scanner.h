// The source scanner: reads one C module (and, in place, the headers it
// includes) line by line and feeds every token and character to the
// declaration and call recogniser.
#pragma once

#include <cstdio>
#include <span>
#include <string_view>

#include "qorm/engine/line_reader.h"
#include "qorm/engine/token_hints.h"

// Scans `source` from its current position to its end. The caller has made
// the module current in the module table and keeps the file open; the
// scanner neither closes nor rewinds it. The "Header:" and
// "* * * Unable to open: %s" lines of the source file summary go to
// `report`. Scanner and recogniser state carries over from one call to the
// next, as one run reads its modules one after another.
void scan_module(std::FILE* source, std::FILE* report);

// Scans a file already in memory with a fresh scan context (headers, and
// tests that hold the text).
void scan_source(const SourceText& source, std::FILE* report);

// The same with the tokens cut ahead for it (make_token_hints over the same
// source); the scan is the same as without them.
void scan_source(const SourceText& source, std::span<const TokenHint> hints, std::FILE* report);

// Scans `text` as if it were a module's contents.
void scan_text(std::string_view text, std::FILE* report);

// Puts the scanner and recogniser state of the run back to its start: for
// tests, after reset_symbol_store() and reset_reserved_words().
void reset_scan_state();
