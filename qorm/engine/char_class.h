// Character classes of the scanner, from one 256-entry table so that every
// test on the hot path is a single load.
#pragma once

#include <array>
#include <cstdint>

namespace char_class {

inline constexpr std::uint8_t letter = 1;   // A to Z, a to z
inline constexpr std::uint8_t digit = 2;    // 0 to 9
inline constexpr std::uint8_t blank = 4;    // space and tab
inline constexpr std::uint8_t under = 8;    // '_'
inline constexpr std::uint8_t opener = 16;  // '/', '"', '\'' and '\\'

// Indexed by the byte taken as unsigned. Bytes from 0x80 up (and NUL) are in
// no class: they are neither letters nor digits in any code page we read.
extern const std::array<std::uint8_t, 256> table;

}  // namespace char_class

inline bool is_letter(char c) {
    return char_class::table[static_cast<unsigned char>(c)] & char_class::letter;
}
inline bool is_digit(char c) {
    return char_class::table[static_cast<unsigned char>(c)] & char_class::digit;
}
inline bool is_blank(char c) {
    return char_class::table[static_cast<unsigned char>(c)] & char_class::blank;
}
inline bool is_alnum(char c) {
    return char_class::table[static_cast<unsigned char>(c)] &
           (char_class::letter | char_class::digit);
}
// A letter, a digit or '_': the body of a name.
inline bool is_name_char(char c) {
    return char_class::table[static_cast<unsigned char>(c)] &
           (char_class::letter | char_class::digit | char_class::under);
}
// A letter or '_': what a name starts with.
inline bool starts_name(char c) {
    return char_class::table[static_cast<unsigned char>(c)] &
           (char_class::letter | char_class::under);
}
// A character that may open a comment or a literal, or escape the next one.
inline bool may_open_or_escape(char c) {
    return char_class::table[static_cast<unsigned char>(c)] & char_class::opener;
}

// The character at p, or NUL at and past end: a look ahead that needs no
// test of its own for the end of the line.
inline char char_at(const char* p, const char* end) {
    return p < end ? *p : '\0';
}
