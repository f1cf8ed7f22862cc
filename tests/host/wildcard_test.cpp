// DOS wildcard matching.
#include "host/wildcard.h"

#include <gtest/gtest.h>

namespace {

// Checks wildcard_match on pairs of pattern and name, then on a pattern built to be slow, and
// has_wildcards on two strings. A pattern has to cover the whole name, a '?' needs exactly one
// character, and a final ".*" also accepts a name with no dot.
struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(Wildcard, MatchesAsDosDoes) {
    const MatchCase cases[] = {
        {"*.c", "main.c", true},
        {"*.c", "MAIN.C", true},  // letter case does not count
        {"MAIN.C", "main.c", true},
        {"*.c", "main.cpp", false},
        {"*.c", "main.c.orig", false},
        {"*.*", "README", true},  // "*.*" also takes names without a dot
        {"*.*", "a.b.c", true},
        {"x.*", "x", true},
        {"x.*", "xy", false},
        {"*", "anything.at.all", true},
        {"?.c", "a.c", true},
        {"?.c", "ab.c", false},
        {"?.c", ".c", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*ab", "aab", true},  // the '*' has to give back what it took
        {"main.c", "main.c", true},
        {"main.c", "main.h", false},
        {"", "", true},
        {"", "a", false},
        {"long_module_name_*.c", "long_module_name_parser.c", true},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

TEST(Wildcard, LongPatternsStayFast) {
    std::string name(5000, 'a');
    std::string pattern;
    // Fifty stars over 5000 equal letters, and no 'b' to end on: a matcher that retried every
    // split of every star would practically never finish.
    for (int i = 0; i < 50; ++i) pattern += "*a";
    pattern += "*b";
    EXPECT_FALSE(wildcard_match(pattern, name));
    EXPECT_TRUE(has_wildcards("a?c"));
    EXPECT_FALSE(has_wildcards("abc.c"));
}

}  // namespace
