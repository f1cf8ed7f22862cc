// The option parser: the option table, combinations, values, -p and the
// end of the options.
#include "qorm/engine/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qorm/engine/report_settings.h"
#include "qorm/engine/run_flags.h"

namespace {

// Feeds argument lists to parse_options and checks the global flags, report settings, search paths
// and argument_index it leaves, together with the text on standard error. The fixture's parse()
// resets those globals, appends the arguments, runs the parser and returns the captured text.
// Flags is a snapshot of the switches and the report width, so one comparison covers them
// together. Because the state is global, results must be read before the next parse(), which wipes
// them.
struct Flags {
    // The order of the members matters: flags() and the rows of the option table fill them by
    // position.
    bool cross_reference, summary, tree, learn, angle, quoted, unoriginated, windows;
    int width;
    // Compares all the members, so an option that also changes a flag it should leave alone fails
    // its row.
    bool operator==(const Flags&) const = default;
};

class Options : public testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        reset_run_flags();
        report_settings = ReportSettings{};
    }

    // Parses the arguments; returns what went to the standard error stream.
    static std::string parse(const std::vector<std::string>& arguments) {
        // Resets here as well as in SetUp(), so that several calls in one test do not build on
        // each other.
        reset();
        // No program name is added, so argument_index counts from the first option: 1 means that
        // one argument was used up.
        for (const std::string& argument : arguments) append_argument(argument);
        testing::internal::CaptureStderr();
        parse_options();
        return testing::internal::GetCapturedStderr();
    }

    static Flags flags() {
        return {
            cross_reference_output,      summary_output,         tree_output,       learn_mode,
            include_angle_headers,       include_quoted_headers, list_unoriginated, windows_mode,
            report_settings.report_width};
    }

    // Collects the -p paths from their first slot up to the first empty one, which marks the end
    // of the list. The bound on slot keeps the loop inside the array if no slot is empty.
    static std::vector<std::string> alternate_paths() {
        std::vector<std::string> paths;
        for (int slot = first_alternate_path;
             slot < search_path_slots && !search_paths[slot].empty(); ++slot)
            paths.push_back(search_paths[slot]);
        return paths;
    }
};

TEST_F(Options, EachOptionSetsOnlyItsOwnFlags) {
    struct Case {
        std::vector<std::string> arguments;
        Flags expected;
    };
    //                          xref   summ   tree   learn  angle  quoted unorig win    width
    const Flags defaults{true, true, true, false, false, true, false, false, 79};
    // The three outputs start switched on and an option clears the others: -x clears the tree, -s
    // the tree and the cross reference, -t the cross reference and the summary. Hence "-t" with
    // "-x" leaves none of them on. Rows "-X" and "-xyz" match "-x", as case and the letters after
    // the first do not count.
    const Case cases[] = {
        {{}, defaults},
        {{"-x"}, {true, true, false, false, false, true, false, false, 79}},
        {{"-X"}, {true, true, false, false, false, true, false, false, 79}},
        {{"-xyz"}, {true, true, false, false, false, true, false, false, 79}},
        {{"-t"}, {false, false, true, false, false, true, false, false, 79}},
        {{"-s"}, {false, true, false, false, false, true, false, false, 79}},
        {{"-x", "-s"}, {false, true, false, false, false, true, false, false, 79}},
        {{"-t", "-x"}, {false, false, false, false, false, true, false, false, 79}},
        {{"-w", "-l", "-i", "-n", "-o", "-m"},
         {true, true, true, true, true, false, true, true, 131}},
        {{"-", "-q", "-z", "-9"}, defaults},  // unknown letters and "-" alone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.arguments), "");
        EXPECT_TRUE(flags() == c.expected) << testing::PrintToString(c.arguments);
        // Every argument in these rows is an option, so all are used up, even the unknown letters
        // and the lone "-".
        EXPECT_EQ(argument_index, static_cast<int>(c.arguments.size()));
    }
}

TEST_F(Options, OptionsEndAtTheFirstPattern) {
    // Parsing stops at a.c, index 1. Had -s been read, it would have cleared the cross reference
    // checked below.
    parse({"-x", "a.c", "-s", "b.c"});
    EXPECT_EQ(argument_index, 1);
    EXPECT_TRUE(cross_reference_output);  // the -s behind a.c is a file pattern
}

TEST_F(Options, ValueOptionsTakeTheWholeNextArgument) {
    parse({"-f", "\\f\\n", "-e", "*=", "-D", "~", "-p", "-x", "main.c"});
    // The value is stored as typed, with its backslashes; the escapes are not converted at this
    // stage.
    EXPECT_EQ(report_settings.format_string, "\\f\\n");
    // Only the first character of "*=" is used.
    EXPECT_EQ(report_settings.heavy_rule_char, '*');
    EXPECT_EQ(report_settings.light_rule_char, '~');
    EXPECT_EQ(alternate_paths(), std::vector<std::string>{"-x"});  // a value, not an option
    // -x read as an option would have cleared this flag, so it confirms that -p took it as its
    // value.
    EXPECT_TRUE(tree_output);
    // Four options with a value each use up eight arguments, which leaves the index on main.c.
    EXPECT_EQ(argument_index, 8);
}

TEST_F(Options, ValueOptionGivenLastIsIgnoredWithAMessage) {
    EXPECT_EQ(parse({"-x", "-p"}), "\n\aERROR: Option -p needs a value--ignored.\n");
    EXPECT_TRUE(alternate_paths().empty());
    // The option without a value still counts as used.
    EXPECT_EQ(argument_index, 2);
    // The message gives the letter in lower case, even for -E.
    EXPECT_EQ(parse({"-E"}), "\n\aERROR: Option -e needs a value--ignored.\n");
    EXPECT_EQ(report_settings.heavy_rule_char, '=');
}

TEST_F(Options, FormatStringKeepsItsFirst79Characters) {
    std::string value(100, 'n');
    EXPECT_EQ(parse({"-f", value}),
              "\n\aERROR: Format string longer than 79 characters--extra ignored.\n");
    EXPECT_EQ(report_settings.format_string, value.substr(0, 79));
    // Exactly 79 characters is the longest value taken without a message.
    EXPECT_EQ(parse({"-f", value.substr(0, 79)}), "");
    EXPECT_EQ(parse({"-e", ""}), "");  // an empty value keeps the rule character
    EXPECT_EQ(report_settings.heavy_rule_char, '=');
}

TEST_F(Options, AlternatePathsUpToTwenty) {
    // Builds a list in the form -p expects: a count of 2 gives "d1\;d2\".
    auto paths_value = [](int count) {
        std::string value;
        for (int i = 1; i <= count; ++i)
            value += (i > 1 ? ";" : "") + std::string("d") + std::to_string(i) + "\\";
        return value;
    };
    EXPECT_EQ(parse({"-p", paths_value(20)}), "");
    ASSERT_EQ(alternate_paths().size(), 20u);
    EXPECT_EQ(alternate_paths().back(), "d20\\");
    // The path past the limit is dropped with a message and the first twenty stay, so the last one
    // is still d20\.
    EXPECT_EQ(parse({"-p", paths_value(21)}),
              "\n\aERROR: Too many alternate paths names--extra ignored.\n");
    ASSERT_EQ(alternate_paths().size(), 20u);
    EXPECT_EQ(alternate_paths().back(), "d20\\");
    EXPECT_TRUE(search_paths[search_path_slots - 1].empty());  // the end mark

    // Only ';' separates paths; the drive colon and the closing backslash stay part of each path.
    parse({"-p", "c:\\inc\\;d:\\src\\"});
    EXPECT_EQ(alternate_paths(), (std::vector<std::string>{"c:\\inc\\", "d:\\src\\"}));
    // A path without a closing backslash is kept as it is, with none added.
    parse({"-p", "c:\\inc"});
    EXPECT_EQ(alternate_paths(), std::vector<std::string>{"c:\\inc"});
    parse({"-p", "a/;b/;c/", "-p", "z/"});  // a later -p replaces the list
    EXPECT_EQ(alternate_paths(), std::vector<std::string>{"z/"});
}

}  // namespace
