// Keeping text valid UTF-8. Latin-1 is the rule for stray bytes because it
// gives every byte a character of its own and loses none: the original byte
// of any such character is its code point.
#include "qorm/report/utf8_text.h"

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when none starts
// there (overlong forms, surrogates and values past U+10FFFF are not valid).
std::size_t sequence_length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string_view utf8_text_of_mixed(std::string_view text, std::string& room) {
    room.clear();
    bool changed = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            room += text[i++];
            continue;
        }
        if (const std::size_t length = sequence_length(text, i)) {
            room.append(text, i, length);
            i += length;
            continue;
        }
        room += static_cast<char>(0xC0 | (c >> 6));
        room += static_cast<char>(0x80 | (c & 0x3F));
        changed = true;
        ++i;
    }
    return changed ? std::string_view(room) : text;
}
