// Upper-casing as the DOS machine does it for names, labels, typed keys and
// the texts a script compares: a to z become A to Z, and every other byte,
// the code page's letters above 127 among them, stays as it is.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline std::uint8_t upper_case(std::uint8_t ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<std::uint8_t>(ch - 'a' + 'A') : ch;
}

inline std::string upper_case(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(upper_case(static_cast<std::uint8_t>(c)));
    return out;
}
