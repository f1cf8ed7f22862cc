// The long options: which arguments are taken, the values each accepts, and
// the one-line refusal of a bad value.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qorm/engine/long_options.h"

namespace {

// Runs take_long_options over made-up command lines and checks three results: the arguments it
// leaves behind, the text it writes, and the global long_options record. The helper builds a
// writable argv, makes the call and packs the first two results into a Parsed; the tests read the
// record directly. That record is shared and is reset at the start of every run, so an expectation
// on it must follow its own run before the next one starts. A refused run leaves rest empty,
// because the arguments are collected only on success.
struct Parsed {
    bool ok = false;
    std::vector<std::string> rest;  // what is left for the letter options
    std::string errors;
};

// The vector is taken by value because the program name is inserted into it and the parser gets
// writable pointers into its strings.
Parsed take(std::vector<std::string> arguments) {
    reset_long_options();
    // Stands in for the program name at argv[0]. The insertion has to come before the pointers are
    // gathered, since it moves the strings and would leave earlier data() pointers dangling.
    arguments.insert(arguments.begin(), "qorm");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // Counts the program name but not the closing null, as main's argc does.
    int argc = static_cast<int>(arguments.size());
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* errors = open_memstream(&buffer, &size);
    Parsed parsed;
    parsed.ok = take_long_options(argc, argv.data(), errors);
    // The stream must be closed before buffer and size are read: open_memstream brings them up to
    // date only on a flush or close. The buffer then belongs to the caller, hence the free()
    // below.
    std::fclose(errors);
    parsed.errors.assign(buffer, size);
    std::free(buffer);
    if (parsed.ok) {
        // The shortened list must still end in a null pointer. With nine entries of which two are
        // taken, argc comes back as 7 and argv[7] must be null.
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
        for (int i = 1; i < argc; ++i) parsed.rest.emplace_back(argv[i]);
    }
    return parsed;
}

TEST(LongOptions, AreTakenWhereverTheyStandAndTheRestKeepsItsOrder) {
    const Parsed parsed =
        take({"-x", "--tree=brief", "a.c", "--depth=3", "--unknown", "-", "--", "b.c"});
    ASSERT_TRUE(parsed.ok) << parsed.errors;
    // Other "--" arguments are the letter parser's, which ignores them as it
    // always did.
    EXPECT_EQ(parsed.rest, (std::vector<std::string>{"-x", "a.c", "--unknown", "-", "--", "b.c"}));
    EXPECT_EQ(long_options.tree_style, TreeStyle::brief);
    EXPECT_EQ(long_options.depth, 3);
    EXPECT_EQ(parsed.errors, "");
}

// Each call starts from a reset record, so repeats are only combined within one call: a second
// --format replaces the first, while --root adds to the list.
TEST(LongOptions, GoodValuesSetTheRecord) {
    EXPECT_TRUE(take({"--tree=full"}).ok);
    EXPECT_EQ(long_options.tree_style, TreeStyle::full);
    EXPECT_TRUE(take({"--depth=0"}).ok);
    EXPECT_EQ(long_options.depth, 0);
    EXPECT_TRUE(take({"--format=json"}).ok);
    EXPECT_EQ(long_options.format, ReportFormat::json);
    EXPECT_TRUE(take({"--format=dot"}).ok);
    EXPECT_EQ(long_options.format, ReportFormat::dot);
    EXPECT_TRUE(take({"--format=dot", "--format=text"}).ok);  // the last one counts
    EXPECT_EQ(long_options.format, ReportFormat::text);
    // A comma list is split and appended in the order given, without sorting, and "p->fn" counts
    // as one name.
    EXPECT_TRUE(take({"--root=b,a", "--root=c", "--root=p->fn"}).ok);
    EXPECT_EQ(long_options.roots, (std::vector<std::string>{"b", "a", "c", "p->fn"}));
    EXPECT_TRUE(take({"--files-from=-"}).ok);
    EXPECT_TRUE(long_options.files_from_given);
    EXPECT_EQ(long_options.files_from, "-");
    // 1 and 256 are the two ends of the accepted range; the table of bad values holds their
    // neighbours 0 and 257.
    EXPECT_TRUE(take({"--threads=1"}).ok);
    EXPECT_EQ(long_options.threads, 1);
    EXPECT_TRUE(take({"a.c", "--threads=256"}).ok);
    EXPECT_EQ(long_options.threads, 256);
    // The 256 of the call before must be gone here, which also shows that the reset works.
    EXPECT_TRUE(take({"a.c"}).ok);
    EXPECT_EQ(long_options.threads, 0);  // not given: the default
}

struct BadValue {
    const char* argument;
    // Held without its line end; the test adds the "\n" before comparing.
    const char* message;
};

class LongOptionBadValue : public testing::TestWithParam<BadValue> {};

TEST_P(LongOptionBadValue, IsRefusedWithOneLineNamingTheOption) {
    // The bad argument stands between two file names, so it must be refused even when it is
    // neither first nor last.
    const Parsed parsed = take({"a.c", GetParam().argument, "b.c"});
    EXPECT_FALSE(parsed.ok);
    // Compares the whole text, so a second message or a missing line end fails too.
    EXPECT_EQ(parsed.errors, std::string(GetParam().message) + "\n");
}

// The rows cover two forms of message. An option without '=' "needs a value", while one with '='
// and nothing behind it has the bad value ''. Numbers must be digits to the end and within range:
// "3x" and 99999999999 are both refused, not cut short. Keywords are case-sensitive, so "JSON"
// fails where "json" passes.
INSTANTIATE_TEST_SUITE_P(
    Table, LongOptionBadValue,
    testing::Values(
        BadValue{"--tree=short", "qorm: --tree: bad value 'short': expected full or brief"},
        BadValue{"--tree=", "qorm: --tree: bad value '': expected full or brief"},
        BadValue{"--tree", "qorm: --tree needs a value (--tree=VALUE): full or brief"},
        BadValue{"--depth=-1", "qorm: --depth: bad value '-1': expected a number of levels from 0"},
        BadValue{"--depth=3x", "qorm: --depth: bad value '3x': expected a number of levels from 0"},
        BadValue{"--depth=99999999999",
                 "qorm: --depth: bad value '99999999999': expected a number of levels from 0"},
        BadValue{"--depth",
                 "qorm: --depth needs a value (--depth=VALUE): a number of levels from 0"},
        BadValue{
            "--root=a,,b",
            "qorm: --root: bad value 'a,,b': expected a function name or a comma list of names"},
        BadValue{"--root=",
                 "qorm: --root: bad value '': expected a function name or a comma list of names"},
        BadValue{
            "--root=a b",
            "qorm: --root: bad value 'a b': expected a function name or a comma list of names"},
        BadValue{"--format=xml", "qorm: --format: bad value 'xml': expected text, json or dot"},
        BadValue{"--format=JSON", "qorm: --format: bad value 'JSON': expected text, json or dot"},
        BadValue{"--files-from=",
                 "qorm: --files-from: bad value '': expected a file name, or - for standard input"},
        BadValue{"--threads=0",
                 "qorm: --threads: bad value '0': expected a number of threads from 1 to 256"},
        BadValue{"--threads=257",
                 "qorm: --threads: bad value '257': expected a number of threads from 1 to 256"},
        BadValue{"--threads=two",
                 "qorm: --threads: bad value 'two': expected a number of threads from 1 to 256"},
        BadValue{"--threads",
                 "qorm: --threads needs a value (--threads=VALUE): a number of threads from 1 "
                 "to 256"},
        BadValue{"--files-from",
                 "qorm: --files-from needs a value (--files-from=VALUE): a file name, or - for "
                 "standard input"}));

}  // namespace
