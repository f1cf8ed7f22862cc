// Cutting a token out of a line and passing over the inside of comments and
// literals: the pieces of the line walk that the scanner and the threads
// that read modules ahead of it share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "qorm/engine/byte_search.h"
#include "qorm/engine/char_class.h"

namespace token_cut {

// The first of the bytes `Stops` from p, or end. Comments and literals run
// long between them, so the search passes eight bytes at a time over text
// that holds none of them.
template <char... Stops>
inline const char* find_first_of(const char* p, const char* end) {
    for (; end - p >= static_cast<std::ptrdiff_t>(byte_search::word_size);
         p += byte_search::word_size) {
        const std::uint64_t word = byte_search::load_word(p);
        if ((byte_search::bytes_equal_to(word, Stops) | ...) != 0) break;
    }
    while (p < end && ((*p != Stops) && ...)) ++p;
    return p;
}

// The end of the run of name characters from p. Counted by index, which
// compiles to a tighter loop than a walk of the pointer; most of a token
// is such a run.
inline const char* name_run_end(const char* p, const char* end) {
    const std::size_t length = static_cast<std::size_t>(end - p);
    std::size_t i = 0;
    while (i < length && is_name_char(p[i])) ++i;
    return p + i;
}

// The end of the part of a token that stands in the line as one piece from
// `piece`: name characters, '.' and "->". `stored` is the length of the
// token before the piece, so the first member access is noted at its place
// in the token's `member_position` unless one is noted already. `passed_paren` tells whether the
// piece ends at a ")." or
// ")->" whose ')' is passed over.
inline const char* token_piece_end(const char* piece, const char* end, std::size_t stored,
                                   bool& passed_paren, int& member_position) {
    passed_paren = false;
    const char* p = piece;
    for (;;) {
        p = name_run_end(p, end);
        if (p >= end) break;
        const char c = *p;
        if (c == '>' && p[-1] == '-') {
            ++p;
            continue;
        }
        if (c == '.' || (c == '-' && char_at(p + 1, end) == '>')) {
            if (member_position == 0) member_position = static_cast<int>(stored + (p - piece));
            ++p;
            continue;
        }
        if (c == ')' && (char_at(p + 1, end) == '.' ||
                         (char_at(p + 1, end) == '-' && char_at(p + 2, end) == '>'))) {
            if (member_position == 0) member_position = static_cast<int>(stored + (p - piece));
            passed_paren = true;
        }
        break;
    }
    return p;
}

}  // namespace token_cut
