// The reserved-word, identifier and character steps of the recogniser.
#include "qorm/engine/recogniser.h"

#include <array>
#include <string_view>

#include "qorm/engine/char_class.h"
#include "qorm/engine/name_analysis.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/engine/type_names.h"

RecogniserState recogniser;
ScannerState scanner_state;

namespace {

// Inside parentheses a type word does not replace the one already seen, so
// (unsigned long) keeps unsigned; a definition's parameter list is the
// exception, where every parameter brings its own type.
bool type_word_replaces_current(const RecogniserState& r) {
    return !r.in_parentheses || r.current_type == 0 || r.in_parameter_list;
}

// A typedef name is the last name before the ';': when another name follows
// on the line (or the line ends first) this one is part of the type.
bool typedef_name_ends_here(const char* cursor, const char* end) {
    for (const char* p = cursor; p < end; ++p) {
        if (*p == ';') return true;
        if (is_name_char(*p)) return false;
    }
    return false;
}

// A tag or typedef name outside braces names a type and is not recorded.
void learn_type_name(std::string_view token, const char* cursor, const ScanContext& context) {
    RecogniserState& r = recogniser;
    if (r.tag_pending) {
        if (type_name_count < type_name_slots) {
            r.pending_tag_type = type_name_count;
            add_type_name(token);
        } else {
            // No slot for the tag: the names declared after it are typed by
            // the word that introduced it, which at least says what they are.
            r.pending_tag_type = r.tag_word;
        }
        return;
    }
    if (typedef_name_ends_here(cursor, context.line.end)) add_type_name(token);
}

// In Windows mode an assignment to the lpfnWndProc member of a window class
// names a window procedure: the next name that reaches the identifier step
// in this file is taken as one.
void note_window_procedure(std::string_view token, ScanContext& context) {
    if (context.window_proc_pending) {
        add_window_proc(token);
        context.window_proc_pending = false;
        return;
    }
    const int at = recogniser.member_position;
    if (windows_mode && at != 0 && static_cast<std::size_t>(at) < token.size() &&
        token.substr(static_cast<std::size_t>(at) + 1) == "lpfnWndProc")
        context.window_proc_pending = true;
}

// The characters character_step acts on.
constexpr std::array<bool, 256> recogniser_characters = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view(";\n={[()},]")) table[c] = true;
    return table;
}();

bool steps_recogniser(char c) {
    return recogniser_characters[static_cast<unsigned char>(c)];
}

}  // namespace

void reserved_word_step(std::string_view token, std::uint64_t hash) {
    RecogniserState& r = recogniser;
    r.tag_pending = false;
    const std::int16_t k = type_name_index(token, hash);
    if (k == 0) return;
    if (type_word_replaces_current(r)) r.current_type = k;
    switch (r.current_type) {
        case type_typedef:
            r.typedef_pending = true;
            break;
        case type_struct:
        case type_class:
            r.tag_pending = true;
            r.tag_word = r.current_type;
            break;
        case type_define:
            if (scanner_state.preprocessor_line) r.define_in_progress = true;
            break;
        default:
            break;
    }
}

void identifier_step(std::string_view token, std::uint64_t hash, const char*& cursor,
                     ScanContext& context) {
    RecogniserState& r = recogniser;
    if (r.pending_tag_type != 0 && !r.in_braces) r.current_type = r.pending_tag_type;
    if ((r.typedef_pending || r.tag_pending) && !r.in_braces)
        learn_type_name(token, cursor, context);
    else if (!(r.current_type == type_define && r.in_parentheses))
        analyse_name(token, hash, cursor,
                     context);  // macro parameters and parenthesised macro text are skipped
    note_window_procedure(token, context);
    r.tag_pending = false;
    r.member_position = 0;
}

void character_step(char c) {
    // Blanks after names, operators and digits change nothing here: one
    // test lets them through.
    if (!steps_recogniser(c)) return;
    RecogniserState& r = recogniser;
    if (r.current_type != 0) {
        if (c == ';')
            r.current_type = 0;
        else if (c == '\n' && r.current_type == type_define)
            r.current_type = 0;
        else if (c == '=')
            r.in_initialiser = true;
        else if (c == '{')
            r.in_braces = true;
        else if (c == '[')
            r.in_brackets = true;
    }
    if (c == '(')
        r.in_parentheses = true;
    else if (c == ')')
        r.in_parentheses = false;
    if (r.in_parameter_list && c == ')') {
        r.current_type = 0;
        r.in_parameter_list = false;
    }
    // Only the first of these applies: a ';' that ends a typedef or tagged
    // declaration does not also end an initialiser.
    if (c == ';' && !r.in_braces && (r.typedef_pending || r.pending_tag_type != 0)) {
        r.typedef_pending = false;
        r.pending_tag_type = 0;
    } else if (r.in_initialiser && (c == ',' || c == ';')) {
        r.in_initialiser = false;
    } else if (c == '}') {
        r.in_braces = false;
    } else if (c == ']') {
        r.in_brackets = false;
    }
}

void reset_recogniser() {
    recogniser = RecogniserState{};
    scanner_state = ScannerState{};
    reset_type_name_index();
}
