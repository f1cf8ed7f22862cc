// The writer of the JSON document: strings escaped byte for byte as the
// document has always had them and as RapidJSON escapes them, and the
// commas and colons of nested values put where JSON wants them although the
// writer keeps no nesting.
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "qorm/report/json_writer.h"
#include "qorm/report/utf8_text.h"

namespace {

std::string rendered(std::string_view text) {
    JsonWriter writer;
    writer.text(text);
    return std::string(writer.written());
}

struct EscapeCase {
    std::string text;
    std::string json;
};

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharactersOnly) {
    using namespace std::string_literals;
    const EscapeCase cases[] = {
        {"", R"("")"},
        {"main", R"("main")"},
        {"p->next", R"("p->next")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dos\\path", R"("C:\\dos\\path")"},
        // The common control characters by their letters, the others by
        // number with upper-case digits.
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\x01", R"("\u0001")"},
        {"\x0b\x1f", R"("\u000B\u001F")"},
        {"a\0b"s, R"("a\u0000b")"},
        // Neither the solidus nor DEL is escaped.
        {"a/b\x7f", "\"a/b\x7f\""},
        // Past the first eight bytes, and at the very end.
        {"abcdefghijkl\"mnopqrstuvwxyz", R"("abcdefghijkl\"mnopqrstuvwxyz")"},
        {"abcdefghijklmnop\n", R"("abcdefghijklmnop\n")"},
        {"abcdefgh\\", R"("abcdefgh\\")"},
        // UTF-8 stays; any other byte from 0x80 up is its Latin-1 character.
        {"caf\xc3\xa9.c", "\"caf\xc3\xa9.c\""},
        {"caf\xe9.c", "\"caf\xc3\xa9.c\""},
        {"\xe9\t\"x\"", "\"\xc3\xa9\\t\\\"x\\\"\""},
        {"long name with no escape and an \xff at its end",
         "\"long name with no escape and an \xc3\xbf at its end\""},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(rendered(c.text), c.json) << c.text;
}

// Strings and numbers as RapidJSON's own writer writes them on its own.
template <typename Write>
std::string rapidjson_wrote(Write write) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    write(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

TEST(JsonWriter, WritesStringsAndNumbersAsRapidJsonDoes) {
    // Every byte below 0x80 alone, then a run of them long enough for
    // sixteen at a time, and text with bytes from 0x80 up.
    std::vector<std::string> texts;
    std::string every;
    for (int c = 0; c < 0x80; ++c) {
        texts.emplace_back(1, static_cast<char>(c));
        every += static_cast<char>(c);
    }
    texts.push_back(every);
    texts.push_back("caf\xe9 \xc3\xa9\t\xff\xfe \"quoted\" path\\to\\file");
    for (const std::string& text : texts) {
        std::string room;
        const std::string_view shown = utf8_text(text, room);
        const std::string expected = rapidjson_wrote([&](auto& writer) {
            writer.String(shown.data(), static_cast<rapidjson::SizeType>(shown.size()));
        });
        EXPECT_EQ(rendered(text), expected) << text;
    }
    for (const int value : {INT_MIN, -1000000, -1, 0, 7, 10, 99999, INT_MAX}) {
        JsonWriter json;
        json.number(value);
        EXPECT_EQ(json.written(), rapidjson_wrote([&](auto& writer) { writer.Int(value); }))
            << value;
    }
}

TEST(JsonWriter, PutsCommasAndColonsBetweenNestedValues) {
    JsonWriter json;
    json.start_object();
    json.key(R"("a")");
    json.start_array();
    json.number(1);
    json.number(-2);
    json.number(INT_MIN);
    json.boolean(true);
    json.boolean(false);
    json.null();
    json.start_object();
    json.end_object();
    json.start_array();
    json.end_array();
    json.end_array();
    json.raw_field(R"("b")", "[3]");
    // Members written elsewhere join the object; none adds nothing.
    json.members(R"("c":4,"d":[])");
    json.members("");
    json.field(R"("e")", "x");
    json.field(R"("f")", 5);
    json.flag(R"("g")", false);
    json.null_field(R"("h")");
    json.start_array(R"("i")");
    json.text("y");
    json.raw("[]");
    json.end_array();
    json.end_object();
    EXPECT_EQ(json.written(),
              R"({"a":[1,-2,-2147483648,true,false,null,{},[]],"b":[3],"c":4,"d":[],)"
              R"("e":"x","f":5,"g":false,"h":null,"i":["y",[]]})");
}

TEST(JsonWriter, RestartBeginsANewValueInTheSameRoom) {
    JsonWriter json;
    json.start_array();
    // Enough to make the buffer grow several times.
    for (int i = 0; i < 5000; ++i) json.text("a name of some length");
    json.end_array();
    EXPECT_EQ(json.written().size(), 2 + 5000 * 23 + 4999);
    EXPECT_TRUE(json.full());
    json.restart();
    EXPECT_TRUE(json.written().empty());
    json.number(7);
    EXPECT_EQ(json.written(), "7");
    EXPECT_FALSE(json.full());
}

}  // namespace
