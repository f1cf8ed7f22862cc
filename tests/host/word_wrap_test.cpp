// The too-small terminal's message, wrapped for any width.
#include "host/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Checks wrap_words on small cases with known lines, then on a full message at many widths, where
// joining the lines with single blanks has to give the text back. Blanks at a break or at either
// end are dropped, the rest of a cut word can share its line with the next word ("ij k"), a width
// of 0 acts as 1, and an empty text gives no lines.
TEST(WordWrap, BreaksAtBlanksAndCutsOnlyWordsLongerThanALine) {
    struct Case {
        const char* text;
        int width;
        Lines lines;
    };
    const Case cases[] = {
        {"needs 80 x 25", 80, {"needs 80 x 25"}},
        {"needs a terminal of", 9, {"needs a", "terminal", "of"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"exactly ten", 10, {"exactly", "ten"}},
        {"  blanks   between  ", 8, {"blanks", "between"}},
        {"abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
        {"one two", 0, {"o", "n", "e", "t", "w", "o"}},
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.width));
        EXPECT_EQ(host::wrap_words(c.text, c.width), c.lines);
    }
}

// Whatever the width, no line is longer and no word is split while it fits.
TEST(WordWrap, TheRealMessageAtEveryWidth) {
    const std::string text =
        "install needs a terminal of at least 80 x 25 characters; this one is 60 x 20. Please "
        "enlarge it, or press Esc or q to leave.";
    // The longest word, "characters;", has 11 characters, so from 12 on no word is cut and the
    // rejoined text can equal the original.
    for (int width = 12; width <= 100; ++width) {
        SCOPED_TRACE(width);
        std::string joined;
        for (const std::string& line : host::wrap_words(text, width)) {
            EXPECT_LE(static_cast<int>(line.size()), width);
            EXPECT_NE(line.front(), ' ');
            EXPECT_NE(line.back(), ' ');
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, text);
    }
}

}  // namespace
