// Escape sequences the terminal description did not turn into keys.
#include "host/escape_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/keyboard.h"

namespace host {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds the bytes one at a time, as the terminal delivers them, and returns
// the first outcome that is not "more" with the bytes it took.
std::pair<EscapeDecode, std::size_t> feed(const std::string& after_escape) {
    // The decoder is given the whole prefix again on each round, so this string carries all the
    // progress between calls.
    std::string seen;
    for (char c : after_escape) {
        seen.push_back(c);
        EscapeDecode d = decode_escape_sequence(seen);
        if (d.outcome != EscapeOutcome::more) return {d, seen.size()};
    }
    // Reached when each prefix asked for more, or when there was no input at all.
    return {decode_escape_sequence(seen), seen.size()};
}

// Most keys decode to a zero and a scan code, the form the keyboard buffer uses for extended keys;
// the keypad's Enter is a single byte. Modifier parameters are ignored, so "[1;5A" is plain up and
// "[3;2~" plain delete.
TEST(EscapeSequence, KnownKeys) {
    struct Case {
        const char* text;
        Bytes key;
    } cases[] = {
        {"[A", {0, scan::up}},    {"[B", {0, scan::down}},     {"[C", {0, scan::right}},
        {"[D", {0, scan::left}},  {"OA", {0, scan::up}},       {"[H", {0, scan::home}},
        {"OF", {0, scan::end}},   {"[1~", {0, scan::home}},    {"[7~", {0, scan::home}},
        {"[4~", {0, scan::end}},  {"[8~", {0, scan::end}},     {"[2~", {0, scan::insert}},
        {"[3~", {0, scan::del}},  {"[5~", {0, scan::page_up}}, {"[6~", {0, scan::page_down}},
        {"OP", {0, scan::f1}},    {"[11~", {0, scan::f1}},     {"[15~", {0, 63}},
        {"[17~", {0, 64}},        {"[21~", {0, scan::f10}},    {"OM", {key_enter}},
        {"[1;5A", {0, scan::up}}, {"[3;2~", {0, scan::del}},
    };
    for (const Case& c : cases) {
        auto [d, used] = feed(c.text);
        EXPECT_EQ(d.outcome, EscapeOutcome::key) << c.text;
        EXPECT_EQ(d.bytes, c.key) << c.text;
        // The key must be recognised at the last byte, neither earlier nor later.
        EXPECT_EQ(used, std::string(c.text).size()) << c.text;
    }
}

TEST(EscapeSequence, UnknownSequencesEndAtTheirFinalByteAndAreDropped) {
    // These cover private markers, an intermediate space, a missing number and numbers that belong
    // to no key. Being taken whole matters: bytes left over would be read as typed characters.
    for (const char* text : {"[99~", "[Z", "[?25h", "[1 q", "[~", "OZ", "[16~", "[22~"}) {
        auto [d, used] = feed(text);
        EXPECT_EQ(d.outcome, EscapeOutcome::unknown) << text;
        EXPECT_TRUE(d.bytes.empty()) << text;
        EXPECT_EQ(used, std::string(text).size()) << text;
    }
}

TEST(EscapeSequence, IncompleteAndEndlessInput) {
    EXPECT_EQ(decode_escape_sequence("").outcome, EscapeOutcome::more);
    EXPECT_EQ(decode_escape_sequence("[").outcome, EscapeOutcome::more);
    EXPECT_EQ(decode_escape_sequence("[12;3").outcome, EscapeOutcome::more);
    EXPECT_EQ(decode_escape_sequence("O").outcome, EscapeOutcome::more);
    // Parameters without an end must not keep the reader waiting for ever.
    auto [d, used] = feed("[" + std::string(100, '1'));
    EXPECT_EQ(d.outcome, EscapeOutcome::unknown);
    // Of the 101 bytes offered, the decoder may take at most 17 before it gives up.
    EXPECT_LE(used, 17u);
    // Given all at once, an overlong sequence is unknown too, even though it does have a final
    // byte.
    EXPECT_EQ(decode_escape_sequence("[" + std::string(5000, '9') + "~").outcome,
              EscapeOutcome::unknown);
}

TEST(EscapeSequence, AnEscFollowedByOtherInputIsAKeyOfItsOwn) {
    // None of these bytes is "[" or "O", the two that open a sequence in these tests.
    for (const char* text : {"x", "y", "1", " "}) {
        EXPECT_EQ(decode_escape_sequence(text).outcome, EscapeOutcome::not_sequence) << text;
    }
}

}  // namespace
}  // namespace host
