// Code page 437 glyphs: the pictures of the control bytes, the upper half
// from iconv, and the way back for typed keys.
#include <gtest/gtest.h>

#include "host/cp437.h"

namespace host {
namespace {

TEST(Cp437, GlyphsOfTheScreen) {
    struct Case {
        std::uint8_t byte;
        char32_t glyph;
    };
    for (Case c : {Case{0, U' '}, Case{1, U'\u263A'}, Case{31, U'\u25BC'}, Case{'A', U'A'},
                   Case{127, U'\u2302'}, Case{0x82, U'\u00E9'}, Case{176, U'\u2591'},
                   Case{177, U'\u2592'}, Case{219, U'\u2588'}, Case{221, U'\u258C'},
                   Case{222, U'\u2590'}, Case{205, U'\u2550'}, Case{255, U'\u00A0'}}) {
        EXPECT_EQ(cp437_to_unicode(c.byte), c.glyph) << int(c.byte);
    }
    EXPECT_EQ(cp437_to_utf8(219), "\u2588");
    EXPECT_EQ(cp437_to_utf8(0x82), "\u00E9");
    EXPECT_EQ(cp437_to_utf8('x'), "x");
}

TEST(Cp437, EveryByteButZeroComesBackFromItsGlyph) {
    for (int byte = 1; byte < 256; ++byte) {
        auto back = unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(byte)));
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(*back, byte);
    }
    EXPECT_FALSE(unicode_to_cp437(U'\u20AC').has_value());
}

}  // namespace
}  // namespace host
