// Page header, rules, titles, the formatting string and the reference lists.
#include "qorm/report/framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qorm/engine/report_settings.h"
#include "tests/qorm/report/capture.h"

namespace {

// The stamp brings its own line end, so the further "\n" expected after it in the page header is a
// blank line.
const std::string stamp = "Tue Dec 22 01:02:03 2026\n";

class FramingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The settings are global: starting from defaults here and restoring them in TearDown
        // keeps one test's width or rule characters out of the next. The fixed stamp makes header
        // text predictable.
        report_settings = ReportSettings{};
        report_settings.print_stamp = stamp;
    }
    void TearDown() override { report_settings = ReportSettings{}; }
};

TEST_F(FramingTest, RulesAreOneShorterThanTheWidth) {
    // The default width is 79, hence 78 characters; 131 gives 130 below.
    EXPECT_EQ(capture([](std::FILE* f) { heavy_rule(f); }), std::string(78, '=') + "\n");
    EXPECT_EQ(capture([](std::FILE* f) { light_rule(f); }), std::string(78, '-') + "\n");
    report_settings.report_width = 131;
    report_settings.heavy_rule_char = '*';
    report_settings.light_rule_char = '~';
    EXPECT_EQ(capture([](std::FILE* f) { heavy_rule(f); }), std::string(130, '*') + "\n");
    EXPECT_EQ(capture([](std::FILE* f) { light_rule(f); }), std::string(130, '~') + "\n");
}

TEST_F(FramingTest, PageHeaderAtBothWidths) {
    EXPECT_EQ(capture([](std::FILE* f) { page_header(f); }),
              "       Qorm C cross ref utility v3.2\n"
              "                      Printed on: " +
                  stamp + "\n");
    report_settings.report_width = 131;
    // Half the extra width: (131 - 79) / 2 = 26.
    const std::string indent(26, ' ');
    EXPECT_EQ(capture([](std::FILE* f) { page_header(f); }),
              indent + "       Qorm C cross ref utility v3.2\n" + indent +
                  "                      Printed on: " + stamp + "\n");
}

TEST_F(FramingTest, TitlesAreCentred) {
    struct Case {
        int width;
        int index;
        int blanks;
    };
    // Each wide row has its narrow row's blanks plus 26, half of the 52 added columns: 14 becomes
    // 40.
    const Case cases[] = {{79, 0, 14},  {79, 1, 24},  {79, 2, 31},  {79, 3, 22},
                          {131, 0, 40}, {131, 1, 50}, {131, 2, 57}, {131, 3, 48}};
    for (const Case& c : cases) {
        report_settings.report_width = c.width;
        // Taken from page_header itself, since section_title writes the header first, then the
        // title and a heavy rule.
        std::string header = capture([](std::FILE* f) { page_header(f); });
        std::string expected = header + std::string(c.blanks, ' ') + section_title_text(c.index) +
                               "\n" + std::string(c.width - 1, '=') + "\n";
        EXPECT_EQ(capture([&](std::FILE* f) { section_title(f, c.index); }), expected)
            << "width " << c.width << " index " << c.index;
    }
}

std::string format_text() {
    std::string text;
    append_format_string_lines(text);
    return text;
}

TEST_F(FramingTest, FormatStringPairs) {
    struct Case {
        std::string format;
        std::string lines;
    };
    // The string is read two characters at a time: an f gives a form feed line, an n a line of one
    // blank, and another letter such as x gives nothing.
    const Case cases[] = {
        {"\\f\\n", "\f\n \n"}, {"\\n\\x", " \n"}, {"", ""},
        {"\\n\\", " \n"},  // a lone trailing character is ignored
        {"nf", "\f\n"},    // only the second character of a pair counts
        {"\\f", "\f\n"},
    };
    for (const Case& c : cases) {
        report_settings.format_string = c.format;
        EXPECT_EQ(format_text(), c.lines) << c.format;
    }
    // No pair starts at position 80 or beyond.
    std::string long_format;
    // These 45 pairs fill 90 characters. Pairs start at 0, 2 and so on up to 78, so 40 of them
    // count.
    for (int i = 0; i < 45; ++i) long_format += "\\n";
    report_settings.format_string = long_format;
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += " \n";
    EXPECT_EQ(format_text(), forty);
}

// Passed to the list writer to turn a module index into a name. The index is not checked and must
// be 0 to 3; the views stay valid because they refer to string literals.
std::string_view module_names(int index) {
    static const char* const names[] = {"[unknown]", "A.C", "B.C", "a_module_named_long.c"};
    return names[index];
}

std::string list_text(const std::vector<LineRef>& entries) {
    std::string text;
    append_reference_list_lines(text, entries, module_names);
    return text;
}

// Consecutive line numbers within one module, so the list has a single heading; the callers use
// positive numbers, which carry no '*'.
std::vector<LineRef> lines_of(int module, int first, int count) {
    std::vector<LineRef> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({first + i, static_cast<std::int16_t>(module)});
    return entries;
}

// Builds the expected entries independently of the code under test: a blank for the mark, then the
// number padded to six, seven columns each while the number has at most six digits.
std::string entries_text(int first, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char entry[16];
        std::snprintf(entry, sizeof entry, " %-6d", first + i);
        text += entry;
    }
    return text;
}

// After the line break, 8 blanks, the braces around a 12-column name and 2 blanks make 24 columns,
// the same as the indent in wrap, so continued entries line up.
const std::string group_a = "\n        {A.C         }  ";
const std::string wrap = "\n" + std::string(24, ' ');

// Seven entries end at column 24 + 7 * 7 = 73 and an eighth would reach 80, past width 79. At 131,
// fifteen end at 129.
TEST_F(FramingTest, ReferenceListWrapsAtSevenAndFifteen) {
    EXPECT_EQ(list_text(lines_of(1, 1, 7)), group_a + entries_text(1, 7));
    EXPECT_EQ(list_text(lines_of(1, 1, 9)),
              group_a + entries_text(1, 7) + wrap + entries_text(8, 2));
    EXPECT_EQ(list_text(lines_of(1, 1, 20)), group_a + entries_text(1, 7) + wrap +
                                                 entries_text(8, 7) + wrap + entries_text(15, 6));
    report_settings.report_width = 131;
    EXPECT_EQ(list_text(lines_of(1, 1, 20)),
              group_a + entries_text(1, 15) + wrap + entries_text(16, 5));
}

TEST_F(FramingTest, ReferenceListGroupsRunsOfOneModule) {
    // A negative line is written as '*' and its magnitude. Module 1 comes back after module 2 and
    // gets a second heading: entries keep their order and only neighbours are grouped.
    EXPECT_EQ(
        list_text({{3, 1}, {-10, 2}, {12, 2}, {-4, 1}}),
        group_a + " 3     " + "\n        {B.C         }  *10     12    " + group_a + "*4     ");
    // Names longer than 12 characters are padded, never cut.
    EXPECT_EQ(list_text({{5, 3}}), "\n        {a_module_named_long.c}   5     ");
    // An empty list writes neither heading nor line break.
    EXPECT_EQ(list_text({}), "");
}

// An entry is "%c%-6d" of the mark and the line's magnitude, at every
// number of digits and at the ends of the range.
TEST_F(FramingTest, ReferenceEntryPadsShortNumbersAndKeepsLongOnesWhole) {
    // The last row is the lowest int, written as a subtraction because 2147483648 does not fit in
    // an int. Its magnitude does not fit either, so negating the line as an int would overflow.
    // Numbers over six digits get no padding.
    const struct {
        int line;
        const char* text;
    } cases[] = {
        {0, " 0     "},
        {7, " 7     "},
        {-7, "*7     "},
        {99999, " 99999 "},
        {-100000, "*100000"},
        {999999, " 999999"},
        {1234567, " 1234567"},
        {-98765432, "*98765432"},
        {2147483647, " 2147483647"},
        {-2147483647 - 1, "*2147483648"},
    };
    for (const auto& c : cases) {
        char entry[reference_entry_room];
        // The call's result bounds the text taken from the buffer, so no terminating null is
        // needed.
        EXPECT_EQ(std::string(entry, put_reference_entry(entry, c.line)), c.text) << c.line;
    }
}

TEST_F(FramingTest, FormFeedLine) {
    EXPECT_EQ(capture([](std::FILE* f) { form_feed_line(f); }), "\f\n");
}

}  // namespace
