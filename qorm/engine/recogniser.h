// The declaration and call recogniser: a handful of flags about the text
// just seen, and the three steps the scanner calls for reserved tokens,
// other tokens and single characters. From them it decides, for every name,
// whether it is a definition, a prototype, a call, a parameter, a local, a
// use of a local or a global, and enters it into the symbol store.
#pragma once

#include <cstdint>
#include <string_view>

#include "qorm/engine/scan_context.h"
#include "qorm/engine/symbol_store.h"

// Type-name table indexes with a role of their own.
inline constexpr std::int16_t type_define = 8;
inline constexpr std::int16_t type_struct = 9;
inline constexpr std::int16_t type_typedef = 10;
inline constexpr std::int16_t type_class = 16;
inline constexpr std::int16_t type_include = 17;
inline constexpr std::int16_t type_pragma = 18;
// A word moved in the built-in list would give its role to another word.
static_assert(built_in_type_words[type_define] == "define" &&
              built_in_type_words[type_struct] == "struct" &&
              built_in_type_words[type_typedef] == "typedef" &&
              built_in_type_words[type_class] == "class" &&
              built_in_type_words[type_include] == "include" &&
              built_in_type_words[type_pragma] == "pragma");

// Shared by all files of the run; never reset between modules.
struct RecogniserState {
    std::int16_t current_type = 0;   // index of the type word last seen, 0 for none
    int member_position = 0;         // position of the first member access in the token, 0 for none
    bool in_initialiser = false;     // inside the initialiser or assignment of a declaration
    bool in_braces = false;          // inside a struct body or an initialiser list
    bool in_brackets = false;        // inside an array dimension
    bool in_parentheses = false;     // after a '(' whose ')' has not come (not nested)
    bool in_parameter_list = false;  // the parameter list of a definition is being read
    bool typedef_pending = false;    // a typedef name is expected
    bool tag_pending = false;        // the next name is a struct or class tag
    std::int16_t pending_tag_type = 0;  // type of the names declared after a new tag
    bool define_in_progress = false;    // a #define is being read: braces do not count
    bool scope_mark = false;            // "::" met in a body: the next name is not a local
    // The word (struct or class) that made the tag pending: the type of the
    // names after the tag when the type-name table has no room for it.
    std::int16_t tag_word = 0;
};

extern RecogniserState recogniser;

// A reserved token (`hash` is its name_hash): type words set current_type
// and the typedef, tag and define flags.
void reserved_word_step(std::string_view token, std::uint64_t hash);

// A token that is not reserved (`hash` is its name_hash). `cursor` stands on the character after
// the token in context.line; a prototype whose parameter list runs over several lines moves it (and
// context.line, the read position and the line number) to the line where the list ends.
void identifier_step(std::string_view token, std::uint64_t hash, const char*& cursor,
                     ScanContext& context);

// Every character that reaches the end of the scanner's walk, the line end
// included.
void character_step(char c);

// Puts the recogniser and the shared scanner state back to the start of a
// run (for tests; a run never resets them).
void reset_recogniser();
