// The characters of code page 437 as Unicode, for showing the screen on a
// UTF-8 terminal or in a log, and back for keys typed on such a terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// The glyph that byte `ch` shows on a PC text screen (0 and 255 show as blanks).
char32_t cp437_to_unicode(std::uint8_t ch);

// The same as UTF-8.
std::string cp437_to_utf8(std::uint8_t ch);

// The byte whose glyph is `code_point`, when there is one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

}  // namespace host
