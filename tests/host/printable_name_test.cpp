// Names as the tools print them: what a terminal would act on is escaped,
// everything a terminal simply shows stays.
#include "host/printable_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PrintableName, EscapesWhatATerminalWouldActOnAndNothingElse) {
    struct Case {
        std::string name;
        std::string shown;
    };
    const Case cases[] = {
        {"SUB\\FILE.TXT", "SUB\\FILE.TXT"},  // the backslash of DOS paths stays
        {"plain name ~!", "plain name ~!"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\n\x7f", "tab\\x09here\\x0d\\x0a\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                              // C1 control CSI
        {"\xff\xfe", "\\xff\\xfe"},                    // never UTF-8
        {"\xc3", "\\xc3"},                             // cut short at the end
        {"\xc3(", "\\xc3("},                           // lead byte without its continuation
        {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
        {"\x80", "\\x80"},                             // a lone continuation byte
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(host::printable_name(c.name), c.shown);
    }
}

// Every byte value alone: printable ASCII stays, all others are escaped.
TEST(PrintableName, EverySingleByte) {
    for (int b = 0; b < 256; ++b) {
        const std::string name(1, static_cast<char>(b));
        const std::string shown = host::printable_name(name);
        if (b >= 0x20 && b < 0x7F)
            EXPECT_EQ(shown, name) << b;
        else
            EXPECT_EQ(shown.size(), 4u) << b;
    }
}

}  // namespace
