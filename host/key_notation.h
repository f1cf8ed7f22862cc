// The key notation of INSTALL_KEYS: characters stand for themselves, names in
// angle brackets give other keys (<Enter>, <Esc>, <Tab>, <BS>, <Up>, <Down>,
// <Left>, <Right>, <Home>, <End>, <PgUp>, <PgDn>, <Ins>, <Del>, <F1>..<F10>),
// <lt> is a literal '<' and <#N> the single byte N (decimal, 0..255).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct KeyNotationResult {
    bool ok = false;
    // One entry per key: one byte, or 0 and a scan code for an extended key.
    std::vector<std::vector<std::uint8_t>> keys;
    // When !ok: what is wrong and where, for a message to the user.
    std::string error;
};

// Parses `text`. Key names are matched without regard to letter case.
// Characters outside ASCII are taken as UTF-8 and stand for their code page
// 437 byte; one with no such byte is an error, as are an unknown name, an
// unclosed '<' and a <#N> above 255.
KeyNotationResult parse_key_notation(std::string_view text);

}  // namespace host
