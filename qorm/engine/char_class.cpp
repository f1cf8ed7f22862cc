// The scanner's character class table.
#include "qorm/engine/char_class.h"

namespace {

constexpr std::array<std::uint8_t, 256> make_table() {
    std::array<std::uint8_t, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = char_class::letter;
    for (int c = 'a'; c <= 'z'; ++c) t[c] = char_class::letter;
    for (int c = '0'; c <= '9'; ++c) t[c] = char_class::digit;
    t[' '] = char_class::blank;
    t['\t'] = char_class::blank;
    t['_'] = char_class::under;
    for (char c : {'/', '"', '\'', '\\'}) t[static_cast<unsigned char>(c)] = char_class::opener;
    return t;
}

}  // namespace

// Built at compile time (constant initialisation), so it is ready before any
// static constructor of another file could scan.
constinit const std::array<std::uint8_t, 256> char_class::table = make_table();
