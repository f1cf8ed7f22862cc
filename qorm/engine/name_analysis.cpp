// Name analysis: call, prototype, definition or variable, the assignment
// test, the rules for names inside a function, and the types recorded.
#include "qorm/engine/name_analysis.h"

#include <cstdint>

#include "qorm/engine/char_class.h"
#include "qorm/engine/recogniser.h"
#include "qorm/engine/store_entries.h"

namespace {

// The type a new record gets: the current type word, or struct for a member
// path of unknown type; nothing inside an initialiser or a subscript, where
// the current type belongs to the declaration and not to this name.
std::int16_t new_type() {
    const RecogniserState& r = recogniser;
    if (!r.in_initialiser && !r.in_brackets)
        return (r.member_position != 0 && r.current_type == 0) ? type_struct : r.current_type;
    return 0;
}

// The type an existing record takes over: the current type, but never from
// inside an initialiser or a subscript.
std::int16_t update_type() {
    const RecogniserState& r = recogniser;
    return (!r.in_initialiser && !r.in_brackets) ? r.current_type : 0;
}

// A token is hashed once, where the scanner reads it, and the hash goes
// with it to every tree it is looked up in.
struct Token {
    std::string_view text;
    std::uint64_t hash;
};

void record(VariableEntryTree tree, const Token& token, int v) {
    enter_variable(tree, token.text, token.hash, v, new_type(), update_type(),
                   recogniser.member_position != 0);
}

// Between a definition's name and its opening brace (the parameter list and
// K&R declarations) a name is a parameter, and also a local of the body.
bool is_parameter(const ScanContext& context) {
    return context.brace_depth == 0 && !recogniser.in_brackets;
}

// A name after a type word, outside initialisers, braces and brackets,
// declares a local.
bool is_local_declaration() {
    const RecogniserState& r = recogniser;
    return !r.in_initialiser && !r.in_braces && !r.in_brackets && r.current_type != 0;
}

// Any other name in a body is a use: of a local when the name (before its
// member path) is one and no "::" marks it, else of a global (see
// store_entries.h).
void record_in_function(const Token& token, int v, const ScanContext& context) {
    // A body is only ever open after a definition, which sets
    // current_function; the check keeps a store reset by a test from
    // turning into a crash.
    if (!has_current_function()) return;
    if (is_parameter(context)) {
        record(VariableEntryTree::parameter, token, v);
    } else if (is_local_declaration()) {
        record(VariableEntryTree::local, token, v);
    } else {
        const RecogniserState& r = recogniser;
        enter_use(token.text, token.hash, v,
                  UseFlags{r.member_position, r.scope_mark, r.in_initialiser, r.in_brackets});
    }
}

// A ')' followed (after blanks) by ',' or ';' ends a prototype; so does any
// ')' on a preprocessor line (a function-like macro).
bool ends_prototype(char q) {
    return q == ',' || q == ';' || scanner_state.preprocessor_line;
}

// A name before '(' outside a body: read on to the first ')' (over as many
// lines as it takes) and let the character after it decide. False when no
// ')' follows anywhere in the file: the name is then a variable.
bool declare_or_define(std::string_view token, const char* paren, const char*& cursor,
                       ScanContext& context) {
    RecogniserState& r = recogniser;
    const SourceText& source = *context.reader.source;
    const std::size_t close =
        find_close_paren(context.reader, static_cast<std::size_t>(paren - source.bytes.data()));
    if (close == no_paren) return false;
    const std::size_t close_piece = piece_holding(source, close);
    const LineText text = piece_text(source, close_piece);
    const char* q = source.bytes.data() + close + 1;
    while (q < text.end && is_blank(*q)) ++q;
    if (ends_prototype(char_at(q, text.end))) {
        enter_prototype(token, context.line_number, r.current_type);
        // The lines read ahead stay read: the walk goes on in the line that
        // holds the ')', at the character before q, so that the ')' or blank
        // still reaches the character step. The parameter names are skipped.
        const std::size_t current_piece = context.reader.next_piece - 1;
        context.line_number += static_cast<int>(close_piece - current_piece);
        context.reader.next_piece = close_piece + 1;
        context.line = text;
        cursor = q - 1;
        return true;
    }
    // A definition: the read position never moved, so the parameter list is
    // scanned next, from the cursor.
    enter_definition(token, context.line_number, r.current_type);
    context.in_function = true;
    r.in_parameter_list = true;
    r.current_type = 0;
    return true;
}

}  // namespace

bool is_assignment(const char* p, const char* end) {
    if (char_at(p, end) == '[') {
        while (p < end && *p != ']') ++p;
        if (p < end) ++p;
    }
    const char c = char_at(p, end);
    const char next = char_at(p + 1, end);
    switch (c) {
        case '=':
            return next != '=';
        case '/':
        case '^':
        case '|':
        case '%':
        case '&':
        case '*':
        case '+':
        case '-':
            return next == '=';
        case '>':
            return next == '>' && char_at(p + 2, end) == '=';
        case '<':
            return next == '<' && char_at(p + 2, end) == '=';
        default:
            return false;
    }
}

void analyse_name(std::string_view token, std::uint64_t hash, const char*& cursor,
                  ScanContext& context) {
    const char* end = context.line.end;
    const char* p = cursor;
    // On a preprocessor line the blank decides: "#define F (x)" is a macro
    // F, "#define F(x)" a function-like macro.
    if (!scanner_state.preprocessor_line)
        while (p < end && is_blank(*p)) ++p;
    if (char_at(p, end) == '(') {
        if (context.in_function) {
            enter_call(token, hash, context.line_number, recogniser.current_type);
            return;
        }
        if (declare_or_define(token, p, cursor, context)) return;
    }
    const int v = reference_line(context.line_number, is_assignment(p, end));
    if (context.in_function)
        record_in_function(Token{token, hash}, v, context);
    else
        record(VariableEntryTree::global, Token{token, hash}, v);
}
