// Line input editing and the wait for one of four keys.
#include <gtest/gtest.h>

#include <vector>

#include "screen_fixture.h"

namespace {

// Records where the cursor stands, and whether it shows, each time a key is read.
class WatchingBackend : public host::HeadlessBackend {
  public:
    using HeadlessBackend::HeadlessBackend;
    bool next_key(std::vector<std::uint8_t>& bytes) override {
        columns.push_back(host::console_cursor().column);
        visible.push_back(host::bios_cursor_visible());
        return HeadlessBackend::next_key(bytes);
    }
    std::vector<int> columns;
    std::vector<bool> visible;
};

class LineInput : public ScreenFixture {
  protected:
    WatchingBackend& watch(const char* notation) {
        auto backend = std::make_unique<WatchingBackend>(host::parse_key_notation(notation).keys);
        WatchingBackend& watching = *backend;
        backend_ = std::move(backend);
        host::set_display_backend(backend_.get());
        return watching;
    }
    void field(int length, const char* text) {
        input_field.column = 30;
        input_field.row = 12;
        input_field.length = static_cast<std::uint8_t>(length);
        input_field.fg = 14;
        input_field.bg = 1;
        input_field.text = text;
    }
    // What the field shows must always be the start of the text, in the field colours.
    void expect_field_shows_text() {
        std::size_t length = input_field.length;
        EXPECT_EQ(text_at(30, 12, static_cast<int>(length)), input_field.text.substr(0, length));
        for (std::size_t i = 0; i < length; ++i)
            EXPECT_EQ(host::cell_attribute(30 + static_cast<int>(i), 12), 0x1E);
    }
};

TEST_F(LineInput, Editing) {
    struct Case {
        int length;
        const char* text;
        const char* keys;
        const char* result;
    };
    const Case cases[] = {
        {5, "ab", "<Enter>", "ab   "},
        {3, "", "abcde<Enter>", "abe"},              // overwrite: the last position keeps changing
        {3, "abc", "<Ins>xyzw<Enter>", "xyw"},       // insert: what is pushed out is lost
        {5, "abc", "<Ins>Z<Ins>Y<Enter>", "ZYbc "},  // insert toggles back to overwrite
        {3, "abc", "<Left>X<Enter>", "Xbc"},         // Left stops on the first position
        {3, "abc", "<Right><Right><Right><Right>Y<Enter>", "abY"},  // Right stops on the last
        {3, "abc", "<Right><Right><Home>Z<Enter>", "Zbc"},
        {3, "abc", "<Right><End><PgDn><F1>Q<Enter>", "aQc"},  // other extended keys do nothing
        {5, "abcde", "<Right><Del><Enter>", "acde "},
        {5, "abcdefg", "<Del><Enter>", "bcdefg "},        // Delete pulls the hidden rest forward
        {5, "abcdefg", "<Right><Ins>X<Enter>", "aXbcd"},  // inserting cuts to the field length
        {3, "abc", "<BS><Enter>", "abc"},                 // Backspace stops on the first position
        {3, "abc", "<Right><Right><BS><Enter>", "ac "},
        {3, "abc", "<Tab><#200><#127><#31>z<Enter>", "zbc"},  // only 32..126 are typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        field(c.length, c.text);
        watch(c.keys);
        EXPECT_EQ(line_input(), 13);
        EXPECT_EQ(last_key, 13);
        EXPECT_EQ(input_field.text, c.result);
        expect_field_shows_text();
        EXPECT_FALSE(host::bios_cursor_visible());
    }
}

TEST_F(LineInput, EscapeEndsWithTheTextAsEdited) {
    field(4, "ok");
    watch("x<Esc>");
    EXPECT_EQ(line_input(), 27);
    EXPECT_EQ(last_key, 27);
    EXPECT_EQ(input_field.text, "xk  ");
}

TEST_F(LineInput, CursorFollowsThePositionAndShowsOnlyWhileEditing) {
    field(3, "");
    WatchingBackend& backend = watch("ab<Left><Left><Left>cd<Right><Right><Right>e<Enter>");
    line_input();
    EXPECT_EQ(backend.columns, (std::vector<int>{30, 31, 32, 31, 30, 30, 31, 32, 32, 32, 32, 32}));
    for (bool shown : backend.visible) EXPECT_TRUE(shown);
    EXPECT_FALSE(host::bios_cursor_visible());
    EXPECT_EQ(input_field.text, "cde");
}

TEST_F(LineInput, FieldLongerThanTheLongestTextEditsEighty) {
    field(120, "x");
    watch("<Right><Right><Enter>");
    EXPECT_EQ(line_input(), 13);
    EXPECT_EQ(input_field.text, "x" + std::string(79, ' '));
}

TEST_F(LineInput, KeyChoice) {
    struct Case {
        const char* keys;
        std::uint8_t k[4];
        std::uint8_t accepted;
        std::uint8_t left_over;
    };
    const Case cases[] = {
        {"xqy", {'Y', 'N', 0, 0}, 'Y', 0},  // lower case is upper-cased before comparing
        {"N", {'Y', 'N', 0, 0}, 'N', 0},
        {"<Up>", {13, 27, 0, 0}, 0, 72},  // a 0 slot takes the first byte of an extended key
        {"<Down>", {'P', 'Q', 'R', 'S'}, 'P', 0},  // scan code 80 is 'P': each byte counts alone
        {"a<Esc>", {13, 27, 0, 0}, 27, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SetUp();
        keys(c.keys);
        wait_for_key_choice(c.k[0], c.k[1], c.k[2], c.k[3]);
        EXPECT_EQ(last_key, c.accepted);
        if (c.left_over != 0) {
            EXPECT_EQ(host::read_key_byte(),
                      c.left_over);  // the scan code waits for the next reader
        } else {
            EXPECT_FALSE(host::key_available());
        }
    }
}

}  // namespace
