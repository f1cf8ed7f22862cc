// The walk ahead that notes tokens. It follows the scanner's line walk
// (comments, literals, the character after a token, the lines dropped after
// include and pragma) with nothing but the text to go by.
#include "qorm/engine/token_hints.h"

#include <string_view>

#include "qorm/engine/char_class.h"
#include "qorm/engine/name_hash.h"
#include "qorm/engine/token_cut.h"

using namespace token_cut;

namespace {

struct WalkState {
    bool in_comment = false;
    char quote_char = 0;
};

// After the words include and pragma (when reserved) the scanner drops the
// rest of the line, so that a comment opener there opens nothing.
bool drops_rest_of_line(std::string_view token) {
    return token == "include" || token == "pragma";
}

// One piece, as the scanner's walk_line takes it.
void walk_piece(const char* base, LineText line, WalkState& state, ReservedAnswerCache& cache,
                std::vector<TokenHint>& hints) {
    const char* p = line.begin;
    const char* const end = line.end;
    for (;;) {
        while (p < end && is_blank(*p)) ++p;
        if (p >= end) return;
        if (state.in_comment || state.quote_char != 0 || may_open_or_escape(*p)) {
            if (state.in_comment) {
                p = find_first_of<'/', '*', '"'>(p, end);
            } else if (state.quote_char != 0) {
                p = find_first_of<'/', '"', '\'', '\\'>(p, end);
            }
            if (p >= end) return;
            const char next = char_at(p + 1, end);
            if (*p == '/' && next == '/') return;
            if (*p == '/' && next == '*') {
                state.in_comment = true;
            } else if (state.in_comment) {
                if (*p == '*' && next == '/') state.in_comment = false;
                if (state.quote_char == '"' && *p == '"') state.in_comment = false;
            }
            if (state.in_comment) {
                ++p;
                continue;
            }
            const char c = *p;
            if (c == '"' || c == '\'') {
                if (state.quote_char == c)
                    state.quote_char = 0;
                else if (state.quote_char == 0)
                    state.quote_char = c;
            }
            if (c == '\\' && state.quote_char != 0 && ++p >= end) return;
            if (state.quote_char != 0) {
                ++p;
                continue;
            }
        }
        if (starts_name(*p)) {
            if (p > line.begin && is_digit(p[-1])) {
                while (p < end && is_alnum(*p)) ++p;
            } else {
                int member_at = 0;
                bool passed_paren = false;
                const char* token_end = token_piece_end(p, end, 0, passed_paren, member_at);
                if (!passed_paren) {
                    const std::string_view text(p, static_cast<std::size_t>(token_end - p));
                    TokenHint hint;
                    hint.start = static_cast<std::uint32_t>(p - base);
                    hint.length = static_cast<std::uint16_t>(text.size());
                    hint.member_at = static_cast<std::uint16_t>(member_at);
                    hint.hash = name_hash(text);
                    hint.answer = reserved_answer(text, hint.hash, cache);
                    hints.push_back(hint);
                    if (hint.answer == nullptr && drops_rest_of_line(text)) return;
                } else {
                    // Copied together by the scanner: left to it, and only
                    // passed over here.
                    while (passed_paren) {
                        int unused = 1;
                        token_end = token_piece_end(token_end + 1, end, 0, passed_paren, unused);
                    }
                }
                p = token_end;
            }
        }
        // The character at p goes straight to the end of the scanner's walk.
        if (p >= end) return;
        ++p;
    }
}

}  // namespace

void make_token_hints(const SourceText& source, ReservedAnswerCache& cache,
                      std::vector<TokenHint>& hints) {
    hints.clear();
    if (source.bytes.size() >= token_hint_file_limit) return;
    const char* base = source.bytes.data();
    WalkState state;
    const std::size_t pieces = piece_count(source);
    for (std::size_t piece = 0; piece < pieces; ++piece)
        walk_piece(base, piece_text(source, piece), state, cache, hints);
}

ReservedAnswerCaches::~ReservedAnswerCaches() {
    for (ReservedAnswerCache* cache : all_) free_reserved_answer_cache(cache);
}

ReservedAnswerCache& ReservedAnswerCaches::lend() {
    std::lock_guard<std::mutex> guard(lock_);
    if (free_.empty()) {
        all_.push_back(make_reserved_answer_cache());
        return *all_.back();
    }
    ReservedAnswerCache* cache = free_.back();
    free_.pop_back();
    return *cache;
}

void ReservedAnswerCaches::give_back(ReservedAnswerCache& cache) {
    std::lock_guard<std::mutex> guard(lock_);
    free_.push_back(&cache);
}
