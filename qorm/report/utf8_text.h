// Text for output that must be UTF-8 (JSON, Graphviz) from bytes that may be
// anything: names of files and headers are bytes on this host, and sources
// from older systems hold bytes of other code pages.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The same for text that holds a byte from 0x80 up (the slow part).
std::string_view utf8_text_of_mixed(std::string_view text, std::string& room);

// Most text is plain ASCII: eight bytes are looked at a time.
inline bool is_ascii_text(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if ((word & 0x8080808080808080u) != 0) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

// The text with every valid UTF-8 sequence kept as it is and every other
// byte from 0x80 up taken as the Latin-1 character of the same value (U+0080
// to U+00FF), written as UTF-8. Bytes below 0x80 stay. Returns the text
// itself when nothing needs changing, else a view of `room`.
inline std::string_view utf8_text(std::string_view text, std::string& room) {
    return is_ascii_text(text) ? text : utf8_text_of_mixed(text, room);
}
