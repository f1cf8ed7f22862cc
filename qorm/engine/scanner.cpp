// The source scanner: the line walk, comments, literals, tokens and braces.
#include "qorm/engine/scanner.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "qorm/engine/char_class.h"
#include "qorm/engine/include_handling.h"
#include "qorm/engine/name_hash.h"
#include "qorm/engine/recogniser.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/scan_context.h"
#include "qorm/engine/store_entries.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/engine/token_cut.h"

namespace {

using namespace token_cut;

enum class TokenKind { number_tail, reserved, name };

// A token read, hashed once for the reserved-word lookup and every lookup
// after it. The text is a slice of the line, or context.token when a ')'
// was passed over inside it.
struct ReadToken {
    TokenKind kind;
    std::string_view text;
    std::uint64_t hash = 0;
};

// The note cut ahead for a token that starts at p, or null. The scanner
// reads tokens in order of position, so the notes it passes are gone for
// good.
const TokenHint* hint_at(ScanContext& context, const char* p) {
    const TokenHint* hint = context.next_hint;
    if (hint == context.hints_end) return nullptr;
    const std::size_t at = static_cast<std::size_t>(p - context.reader.source->bytes.data());
    while (hint != context.hints_end && hint->start < at) ++hint;
    context.next_hint = hint;
    if (hint == context.hints_end || hint->start != at) return nullptr;
    context.next_hint = hint + 1;
    return hint;
}

// Letters right behind a digit are the tail of a number (0x1F, 10L, 1e5)
// and no name. Otherwise a token is a name with the member accesses written
// onto it: '.', "->", and ")." or ")->" whose ')' is passed over unstored, so
// (*p).x reads as p.x. Only such a token is copied together; any other is
// the slice of the line it stands in.
ReadToken read_token(ScanContext& context, const char*& p) {
    const char* begin = context.line.begin;
    const char* end = context.line.end;
    if (p > begin && is_digit(p[-1])) {
        while (p < end && is_alnum(*p)) ++p;
        return {TokenKind::number_tail, {}, 0};
    }
    if (const TokenHint* hint = hint_at(context, p)) {
        const std::string_view text(p, hint->length);
        p += hint->length;
        int& member_position = recogniser.member_position;
        if (member_position == 0) member_position = hint->member_at;
        return {is_reserved_after(text, hint->answer) ? TokenKind::reserved : TokenKind::name, text,
                hint->hash};
    }
    bool passed_paren = false;
    const char* piece = p;
    p = token_piece_end(piece, end, 0, passed_paren, recogniser.member_position);
    std::string_view text(piece, static_cast<std::size_t>(p - piece));
    if (passed_paren) {
        std::string& token = context.token;
        token.assign(text);
        while (passed_paren) {
            piece = p + 1;
            p = token_piece_end(piece, end, token.size(), passed_paren, recogniser.member_position);
            token.append(piece, p);
        }
        text = token;
    }
    const std::uint64_t hash = name_hash(text);
    return {is_reserved(text, hash) ? TokenKind::reserved : TokenKind::name, text, hash};
}

// The end of a function body is the brace that brings this file's depth
// back to 0; its detail block is then written out and freed.
void count_brace(ScanContext& context, char c) {
    if (recogniser.define_in_progress) return;
    if (c == '{') {
        ++context.brace_depth;
    } else if (c == '}') {
        --context.brace_depth;
        if (context.brace_depth == 0 && context.in_function) {
            enter_body_end();
            context.in_function = false;
        }
    }
}

// "::" in a function body: the name written after it is no local of the
// body. It is looked for where a character of the walk starts and also right
// after a name, so that Shape::area is marked as well as ::count.
void note_scope_operator(const ScanContext& context, const char* p, const char* end) {
    if (char_at(p, end) == ':' && char_at(p + 1, end) == ':' && context.in_function)
        recogniser.scope_mark = true;
}

// The last stage of every character the walk keeps. After a backslash
// outside literals (a continued line) the characters still count braces
// but no longer reach the recogniser. The "::" mark survives the colons
// themselves (and the blanks, which never get here), so that it reaches the
// name written after them: ::count names the file-scope count and
// Shape::area a member, neither of them a local of the body, so the use is
// recorded as a global. Cleared on every other character, it marks that one
// name only.
void finish_character(ScanContext& context, char c) {
    count_brace(context, c);
    if (context.continued) return;
    if (c != ':') recogniser.scope_mark = false;
    character_step(c);
}

// Hands a token to the recogniser. False when the rest of the line is to be
// dropped (after include and pragma).
bool dispatch_token(ScanContext& context, const char*& p) {
    const ReadToken token = read_token(context, p);
    if (token.kind == TokenKind::number_tail) return true;
    if (token.kind == TokenKind::name) {
        identifier_step(token.text, token.hash, p, context);
        return true;
    }
    reserved_word_step(token.text, token.hash);
    RecogniserState& r = recogniser;
    if (r.current_type == type_include) {
        if (include_angle_headers || include_quoted_headers)
            handle_include(p, context.line.end, context.report);
        r.current_type = 0;
        return false;
    }
    if (r.current_type == type_pragma) {
        r.current_type = 0;
        return false;
    }
    return true;
}

// Walks the text of one line (context.line, which a prototype may replace
// by a later line) from its first character to its end, the line end
// included.
void walk_line(ScanContext& context) {
    const char* p = context.line.begin;
    for (;;) {
        const char* end = context.line.end;
        while (p < end && is_blank(*p)) ++p;
        if (p >= end) return;
        // Most characters of code open no comment or literal and escape
        // nothing: they skip the tests for those.
        if (context.in_comment || context.quote_char != 0 || may_open_or_escape(*p)) {
            // Inside a comment or a literal most characters change nothing;
            // the walk goes straight to the next one that the tests below
            // look at.
            if (context.in_comment) {
                p = find_first_of<'/', '*', '"'>(p, end);
            } else if (context.quote_char != 0) {
                p = find_first_of<'/', '"', '\'', '\\'>(p, end);
            }
            if (p >= end) return;
            const char next = char_at(p + 1, end);
            // "//" ends the line wherever it stands, inside a literal or a
            // block comment as well.
            if (*p == '/' && next == '/') return;
            if (*p == '/' && next == '*') {
                context.in_comment = true;
            } else if (context.in_comment) {
                if (*p == '*' && next == '/') context.in_comment = false;
                // A "/*" inside a string literal lasts to the literal's close.
                if (context.quote_char == '"' && *p == '"') context.in_comment = false;
            }
            if (context.in_comment) {
                ++p;
                continue;
            }
            const char c = *p;
            if (c == '"' || c == '\'') {
                if (context.quote_char == c)
                    context.quote_char = 0;
                else if (context.quote_char == 0)
                    context.quote_char = c;
            }
            if (c == '\\') {
                if (context.quote_char != 0) {
                    if (++p >= end) return;  // the escaped character is skipped
                } else {
                    context.continued = true;
                }
            }
            if (context.quote_char != 0) {
                ++p;
                continue;
            }
        }
        note_scope_operator(context, p, end);
        bool keep_line = true;
        if (starts_name(*p)) {
            // The character after the token goes straight on to the end of
            // the walk: a quote or comment opener glued to a name is not one.
            keep_line = dispatch_token(context, p);
            end = context.line.end;
            note_scope_operator(context, p, end);
        }
        finish_character(context, char_at(p, end));
        if (!keep_line || p >= end) return;
        ++p;
    }
}

// Line start: a directive ends with the first line that does not continue
// it, and a #define takes its open parentheses, braces and brackets with it.
void start_line(ScanContext& context) {
    if (context.continued) {
        context.continued = false;
        return;
    }
    if (!scanner_state.preprocessor_line) return;
    scanner_state.preprocessor_line = false;
    RecogniserState& r = recogniser;
    if (r.define_in_progress) {
        r.define_in_progress = false;
        r.in_parentheses = false;
        r.in_braces = false;
        r.in_brackets = false;
    }
}

}  // namespace

void scan_source(const SourceText& source, std::FILE* report) {
    scan_source(source, {}, report);
}

void scan_source(const SourceText& source, std::span<const TokenHint> hints, std::FILE* report) {
    // On the heap: a chain of headers nests one context per level, and the
    // stack should carry no more than the calls themselves.
    auto context = std::make_unique<ScanContext>();
    context->reader.source = &source;
    context->report = report;
    context->next_hint = hints.data();
    context->hints_end = hints.data() + hints.size();
    for (;;) {
        start_line(*context);
        if (!read_line(context->reader, context->line)) break;
        ++context->line_number;
        if (context->line.begin < context->line.end && *context->line.begin == '#')
            scanner_state.preprocessor_line = true;
        walk_line(*context);
    }
}

void scan_module(std::FILE* source, std::FILE* report) {
    SourceText text;
    load_source(source, text);
    scan_source(text, report);
}

void scan_text(std::string_view text, std::FILE* report) {
    SourceText source;
    load_source_text(std::string(text), source);
    scan_source(source, report);
}

void reset_scan_state() {
    reset_recogniser();
    reset_module_name_index();
}
