// Code page 437 glyphs. The upper half comes from iconv; iconv maps the bytes
// below 32 and 127 to control codes, but on a PC text screen they are
// pictures, so those come from the table below.
#include "host/cp437.h"

#include <iconv.h>

#include <array>

namespace host {
namespace {

// Translates between screen bytes and Unicode through one 256-entry table, built on first use and
// then kept. Going from byte to glyph is a plain index, and the UTF-8 form encodes that result.
// The way back searches the same table, except that code points below 128 are returned unchanged.
constexpr char32_t low_glyphs[32] = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC'};

char32_t upper_half_by_iconv(iconv_t converter, std::uint8_t ch) {
    char in = static_cast<char>(ch);
    char32_t out = 0;
    char* in_ptr = &in;
    size_t in_left = 1;
    char* out_ptr = reinterpret_cast<char*>(&out);
    size_t out_left = sizeof out;
    // A return of -1 is a failed conversion; leftover room in `out` means that fewer than four
    // bytes came back, so `out` does not hold a whole code point.
    if (iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1) ||
        out_left != 0) {
        return U'\uFFFD';
    }
    return out;
}

std::array<char32_t, 256> build_table() {
    std::array<char32_t, 256> table{};
    for (int i = 0; i < 32; ++i) table[i] = low_glyphs[i];
    for (int i = 32; i < 127; ++i) table[i] = static_cast<char32_t>(i);
    table[127] = U'\u2302';
    // UTF-32LE matches char32_t on the hosts we build for.
    iconv_t converter = iconv_open("UTF-32LE", "CP437");
    // If the converter could not be opened, bytes from 128 up become U+FFFD while the lower half
    // still works.
    for (int i = 128; i < 256; ++i) {
        table[i] = converter == reinterpret_cast<iconv_t>(-1)
                       ? U'\uFFFD'
                       : upper_half_by_iconv(converter, static_cast<std::uint8_t>(i));
    }
    if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
    return table;
}

const std::array<char32_t, 256>& table() {
    static const std::array<char32_t, 256> glyphs = build_table();
    return glyphs;
}

}  // namespace

char32_t cp437_to_unicode(std::uint8_t ch) {
    return table()[ch];
}

std::string cp437_to_utf8(std::uint8_t ch) {
    char32_t c = cp437_to_unicode(ch);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough, as no glyph in the table lies above U+FFFF. Byte 1, for example,
        // is U+263A and gives E2 98 BA.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
    // Returned before any glyph search, so control codes from a keyboard survive: 13 stays 13.
    if (code_point < 0x80) return static_cast<std::uint8_t>(code_point);
    const auto& glyphs = table();
    for (int i = 128; i < 256; ++i) {
        if (glyphs[i] == code_point) return static_cast<std::uint8_t>(i);
    }
    // Starts at 1 because entry 0 is a space, which has already been returned as 32.
    for (int i = 1; i < 32; ++i) {
        if (glyphs[i] == code_point) return static_cast<std::uint8_t>(i);
    }
    if (code_point == glyphs[127]) return std::uint8_t{127};
    return std::nullopt;
}

}  // namespace host
