// The name analysis of the recogniser: from the character after a name and
// the recogniser's flags it decides whether the name is called, declared by
// a prototype, defined, or is a variable, and records it.
#pragma once

#include <cstdint>
#include <string_view>

#include "qorm/engine/scan_context.h"

// Analyses and records `token` (`hash` is its name_hash); `cursor` stands on
// the character after it.
// A prototype moves cursor, context.line, the read position and the line
// number past the lines its parameter list took (see identifier_step).
void analyse_name(std::string_view token, std::uint64_t hash, const char*& cursor,
                  ScanContext& context);

// True when the text at p assigns to the name before it: '=' (not "=="), a
// compound assignment ("+=", "<<=", ...), after a subscript written without
// a blank before the operator (x[i]= 1, not x[i] = 1).
bool is_assignment(const char* p, const char* end);
