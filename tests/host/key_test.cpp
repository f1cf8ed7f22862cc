// Key notation of INSTALL_KEYS and the keyboard buffer over a backend.
#include <gtest/gtest.h>

#include <vector>

#include "host/display_backend.h"
#include "host/headless_backend.h"
#include "host/key_notation.h"
#include "host/keyboard.h"

namespace host {
namespace {

using Keys = std::vector<std::vector<std::uint8_t>>;

// Each inner list is one key press: a single byte for a character, or a zero and a scan code for
// an extended key.
TEST(KeyNotation, ParsesCharactersNamesAndBytes) {
    struct Case {
        const char* text;
        Keys keys;
    };
    // "<" opens a name and so has to be written "<lt>", while ">" outside a name stands for
    // itself. Names ignore case. UTF-8 text is turned into code page 437, so the two bytes of é
    // become the one byte 0x82.
    const Case cases[] = {
        {"", {}},
        {"aZ 9", {{'a'}, {'Z'}, {' '}, {'9'}}},
        {"<Enter><Esc><Tab><BS>", {{13}, {27}, {9}, {8}}},
        {"<Up><Down><Left><Right>", {{0, 72}, {0, 80}, {0, 75}, {0, 77}}},
        {"<Home><End><PgUp><PgDn><Ins><Del>",
         {{0, 71}, {0, 79}, {0, 73}, {0, 81}, {0, 82}, {0, 83}}},
        {"<F1><F9><F10>", {{0, 59}, {0, 67}, {0, 68}}},
        {"<lt>x>", {{'<'}, {'x'}, {'>'}}},
        {"<#0><#7><#255>", {{0}, {7}, {255}}},
        {"<enter><f10><pgdn>", {{13}, {0, 68}, {0, 81}}},
        {"\xC3\xA9\xE2\x96\x91", {{0x82}, {176}}},  // é and light shade
    };
    for (const Case& c : cases) {
        KeyNotationResult result = parse_key_notation(c.text);
        ASSERT_TRUE(result.ok) << c.text << ": " << result.error;
        EXPECT_EQ(result.keys, c.keys) << c.text;
    }
}

TEST(KeyNotation, RejectsWhatItCannotRead) {
    struct Case {
        const char* text;
        const char* in_message;
    };
    // Numbers are limited in length as well as in value: "<#0001>" is refused although it would
    // mean 1. A lone "\xC3" is the start of an unfinished UTF-8 character.
    const Case cases[] = {
        {"ab<Enter", "unclosed"},
        {"<Foo>", "unknown key name <Foo>"},
        {"<>", "unknown key name <>"},
        {"<F11>", "<F11>"},
        {"<#256>", "<#256>"},
        {"<#>", "<#>"},
        {"<#1a>", "<#1a>"},
        {"<#0001>", "<#0001>"},
        {"\xC3", "UTF-8"},
        {"\xE2\x82\xAC", "code page 437"},  // the euro sign has no byte there
    };
    for (const Case& c : cases) {
        KeyNotationResult result = parse_key_notation(c.text);
        EXPECT_FALSE(result.ok) << c.text;
        EXPECT_NE(result.error.find(c.in_message), std::string::npos)
            << c.text << ": " << result.error;
    }
}

class KeyboardTest : public ::testing::Test {
  protected:
    // Each test's backend is a local variable that is gone by the time this runs, so the pointer
    // to it must not stay registered. The reset keeps unread bytes from reaching the next test.
    void TearDown() override {
        set_display_backend(nullptr);
        reset_keyboard();
    }
};

TEST_F(KeyboardTest, ExtendedKeysArriveAsZeroThenScanCode) {
    // Three key presses give four reads: 'a', 0, 59 and 'b'.
    HeadlessBackend backend(parse_key_notation("a<F1>b").keys);
    set_display_backend(&backend);
    EXPECT_TRUE(key_available());
    EXPECT_EQ(read_key_byte(), 'a');
    EXPECT_EQ(read_key_byte(), 0);
    EXPECT_TRUE(key_available());  // the scan code waits in the buffer
    EXPECT_EQ(read_key_byte(), 59);
    EXPECT_EQ(read_key_byte(), 'b');
    EXPECT_FALSE(key_available());
}

TEST_F(KeyboardTest, NoMoreKeysEndsWithStatus3) {
    HeadlessBackend backend(parse_key_notation("x").keys);
    set_display_backend(&backend);
    EXPECT_EQ(read_key_byte(), 'x');
    // Running out of keys ends the process, so the call is made in a child process, whose exit
    // status and error output are checked.
    EXPECT_EXIT(read_key_byte(), ::testing::ExitedWithCode(3), "^install: no more keys\n$");
}

TEST_F(KeyboardTest, DelaysAreCountedWithoutATerminal) {
    // The count runs on for the whole process, so the test compares against its value beforehand.
    unsigned long long before = delayed_milliseconds();
    delay_ms(464);
    delay_ms(0);
    EXPECT_EQ(delayed_milliseconds(), before + 464);
}

}  // namespace
}  // namespace host
