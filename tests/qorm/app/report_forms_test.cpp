// --format=json and --format=dot against the text report of the same run:
// the JSON document, parsed by a real parser, must give back the report's
// sections line for line, and the graph the tree's functions and calls.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/qorm/app/qorm_run.h"

namespace {

using nlohmann::json;

// Runs qorm over the same sources in several output forms and checks that they agree. For JSON,
// the expected_ helpers print the parsed document again in the layout of the text report, and
// expect_json_matches_report compares the result with the sections that section_body and
// summary_modules cut from a real text run. That function also checks calls against callers and
// repeats the JSON run at several thread counts. The graph tests reduce the dot output to a set of
// edges and compare it with the callees of the JSON document or with a short fixed list. The
// layout helpers must follow the report's column counting exactly, since the comparison is of
// whole strings.
const std::string source_dir = PROJECT_SOURCE_DIR;

// Text already as wide as the field is returned uncut, as printf does with a minimum width; the
// test also keeps the subtraction from wrapping round below zero.
std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// "%c%-6d"
std::string entry(long line, bool assigned) {
    return std::string(1, assigned ? '*' : ' ') + padded(std::to_string(line), 6);
}

// The report's reference list of a JSON "references" array: module groups,
// wrapped at the default width.
std::string reference_lines(const json& runs) {
    std::string out;
    int col = 0;
    for (const json& run : runs) {
        out += "\n        {" + padded(run["module"], 12) + "}  ";
        // The group heading is 8 + 1 + 12 + 3 = 24 characters, and col counts from one. Entries
        // bring it to 32, 39 and so on up to 74; the eighth would reach 81 and wraps, so a row
        // holds seven.
        col = 25;
        for (std::size_t i = 0; i < run["lines"].size(); ++i) {
            col += 7;
            if (col > 79) {
                out += "\n" + std::string(24, ' ');
                // The entry about to be added is already counted here: 24 spaces and 7 characters.
                // The continued row then runs from 31 to 73 and holds seven entries too.
                col = 31;
            }
            // The "assigned" array is optional in a reference list. It has to be looked for first,
            // because indexing a const json object with a missing key is undefined; where present,
            // it runs parallel to "lines".
            const bool assigned = run.contains("assigned") && run["assigned"][i].get<bool>();
            out += entry(run["lines"][i], assigned);
        }
    }
    return out;
}

// The text between a section's title line and its closing form feed.
std::string section_body(const std::string& report, const std::string& title) {
    // The newline belongs to the search, so a title that is only the beginning of a longer title
    // line does not match.
    const std::size_t at = report.find(title + "\n");
    // A function that returns a value cannot use ASSERT, so a missing title is recorded as a
    // failure and the empty string returned below lets the caller go on.
    EXPECT_NE(at, std::string::npos) << title;
    if (at == std::string::npos) return {};
    const std::size_t start = report.find('\n', report.find('\n', at) + 1) + 1;  // past the rule
    // The first form feed after the start ends the section; without one, substr takes the rest of
    // the report.
    return report.substr(start, report.find("\f\n", start) - start);
}

const std::string heavy = std::string(78, '=') + "\n";
const std::string light = std::string(78, '-') + "\n";

// A global without references still gets its own line. The light rule at the end belongs to the
// section body, so it is there even when the document has no globals.
std::string expected_globals(const json& document) {
    std::string out;
    for (const json& global : document["globals"]) {
        out += "     " + global["name"].get<std::string>() + " [" +
               global["type"].get<std::string>() + "]     ";
        out += reference_lines(global["references"]) + "\n";
    }
    return out + light;
}

std::string expected_summary(const json& document) {
    std::string out = "    Module       :   Origin   :  Function\n" + light;
    for (const json& function : document["functions"]) {
        out += "{" + padded(function["module"], 12) + "}   :   ";
        // Both forms are six characters wide, which keeps the next column in place: "[NONE]", or a
        // space and the number padded to five. The null test has to come before the number is
        // read, since get<long> throws on null.
        out += function["origin_line"].is_null()
                   ? std::string("[NONE]")
                   : " " + padded(std::to_string(function["origin_line"].get<long>()), 5);
        out += "   :   " + function["name"].get<std::string>() + "()  [" +
               function["type"].get<std::string>() + "]\n";
    }
    return out + light;
}

// Serves both the locals and the globals used by a function. Unlike reference_lines it has no
// module groups, and it expects an "assigned" flag for each line number.
std::string variable_lines(const json& variables) {
    std::string out;
    for (const json& variable : variables) {
        out += "     " + variable["name"].get<std::string>() + " [" +
               variable["type"].get<std::string>() + "]\n          ";
        // Nine entries fit the first row, taking col from 10 to 73, and the tenth would make 80.
        int col = 10;
        for (std::size_t i = 0; i < variable["lines"].size(); ++i) {
            col += 7;
            if (col > 79) {
                out += "\n          ";
                // A continued row counts from 16, one less than the 10 + 7 of the first row, so it
                // reaches exactly 79 and holds ten entries. Setting 17 here would wrap one entry
                // too early.
                col = 16;
            }
            out += entry(variable["lines"][i], variable["assigned"][i]);
        }
        out += "\n";
    }
    return out;
}

// The verbose section of the defined functions, rebuilt from the document.
std::string expected_verbose(const json& document) {
    std::string out;
    for (const json& function : document["functions"]) {
        // Functions in any other state have no block in this section; they appear in the summary
        // only. For the defined ones origin_line must be a number, as it is read without a null
        // test.
        if (function["state"] != "defined") continue;
        const std::string module = function["module"];
        out += function["name"].get<std::string>() + "()  [" + function["type"].get<std::string>() +
               "] : {" + module + "} : " + std::to_string(function["origin_line"].get<long>()) +
               "\n" + heavy;
        out += "   USERS:";
        out +=
            function["references"].empty() ? "  [NONE]" : reference_lines(function["references"]);
        out += "\n" + light + "   CALLS:";
        // The large start value forces a line break before the first callee. After it col goes
        // from 20 to 60 and then to 100, so two callees stand on a row.
        int col = 1000;
        for (const json& callee : function["callees"]) {
            if (col >= 79) {
                out += "\n";
                col = 20;
            }
            const std::string name = callee["name"];
            // The braces hold the module of the calling function, not the one where the callee is
            // defined. The name is aligned right in 20 characters; a longer one keeps 17 and gets
            // three dots, so a_function_with_a_long_name becomes "a_function_with_a...()".
            out += "   {" + padded(module, 12) + "}" +
                   (name.size() > 20 ? name.substr(0, 17) + "...()"
                                     : std::string(20 - name.size(), ' ') + name + "()");
            col += 40;
        }
        if (function["callees"].empty()) out += "  [NONE]";
        out += "\n" + light + "   INPUT PARAMETERS:\n";
        for (const json& parameter : function["parameters"])
            out += "     " + parameter["name"].get<std::string>() + " [" +
                   parameter["type"].get<std::string>() + "]\n";
        if (function["parameters"].empty()) out += "     [NONE]\n";
        out += light + "   LOCAL VARIABLES:\n";
        out += function["locals"].empty() ? "     [NONE]\n" : variable_lines(function["locals"]);
        // This part is left out altogether when the function uses no globals, whereas the parts
        // above print [NONE].
        if (!function["globals_used"].empty())
            out += light + "   GLOBAL VARIABLES:\n" + variable_lines(function["globals_used"]);
        out += heavy;
    }
    return out;
}

// The module and header lines of the source file summary.
std::string expected_modules(const json& document) {
    std::string out;
    for (const json& module : document["modules"]) {
        out += "Module " + std::to_string(module["number"].get<int>()) + ": " +
               module["name"].get<std::string>() + "\n";
        for (const json& header : module["headers"]) {
            // An opened header is indented by two spaces for each level of depth, four for a
            // header included by a header. One that could not be opened starts at the margin,
            // whatever its depth.
            if (header["opened"])
                out += std::string(2 * header["depth"].get<std::size_t>(), ' ') +
                       "Header: " + header["name"].get<std::string>() + "\n";
            else
                out += "* * * Unable to open: " + header["name"].get<std::string>() + "\n";
        }
    }
    return out;
}

// The same lines from the text, the modification times left out.
std::string summary_modules(const std::string& report) {
    // Each line is cut at its first tab, which drops the time that the JSON side does not print; a
    // line without a tab stays whole.
    std::string out;
    for (const std::string& line :
         lines_of(section_body(report, "S O U R C E  F I L E  S U M M A R Y")))
        out += line.substr(0, line.find('\t')) + "\n";
    return out;
}

// Every call line of f to g is a line of g's references, and the callers
// of g are exactly the functions whose callees name it, with the same lines.
void expect_calls_consistent(const json& document) {
    // All functions are indexed before any call is looked at, because a callee may come later in
    // the document than its caller.
    std::map<std::string, json> by_name;
    for (const json& function : document["functions"]) by_name[function["name"]] = function;
    // Both maps use the key (caller, callee), whichever side the entry came from, so one
    // comparison finds a call missing on either side as well as differing lines.
    std::map<std::pair<std::string, std::string>, json> from_callees, from_callers;
    for (const json& function : document["functions"]) {
        for (const json& callee : function["callees"]) {
            from_callees[{function["name"], callee["name"]}] = callee["lines"];
            EXPECT_FALSE(callee["lines"].empty()) << function["name"] << " -> " << callee["name"];
            // References are kept as pairs of module and line, since the same line number can
            // occur in several modules.
            std::set<std::pair<std::string, long>> references;
            // The at() call throws when a callee has no entry among the functions, which fails the
            // test; undefined callees need an entry as well.
            for (const json& run : by_name.at(callee["name"])["references"])
                for (const json& line : run["lines"])
                    references.insert({run["module"].get<std::string>(), line.get<long>()});
            for (const json& run : callee["lines"])
                for (const json& line : run["lines"])
                    EXPECT_TRUE(
                        references.count({run["module"].get<std::string>(), line.get<long>()}))
                        << function["name"] << " -> " << callee["name"] << " " << line;
        }
        for (const json& caller : function["callers"])
            from_callers[{caller["name"], function["name"]}] = caller["lines"];
    }
    EXPECT_EQ(from_callees, from_callers);
}

// The directory is the working directory of the runs, so patterns in the arguments are relative to
// it. The arguments leave out the format and thread options, which expect_json_matches_report
// adds.
struct Fixture {
    std::string directory;
    std::vector<std::string> arguments;
};

// The text run is the reference for both output and messages. An ASSERT that fails here leaves
// only this function, and the calling test continues with its next statement.
void expect_json_matches_report(const Fixture& fixture) {
    const ChildRun text = run_qorm_in(fixture.directory, fixture.arguments);
    std::vector<std::string> json_arguments = {"--format=json"};
    json_arguments.insert(json_arguments.end(), fixture.arguments.begin(), fixture.arguments.end());
    const ChildRun data = run_qorm_in(fixture.directory, json_arguments);
    ASSERT_EQ(text.status, 0);
    ASSERT_EQ(data.status, 0);
    EXPECT_EQ(data.errors, text.errors);
    json document;
    ASSERT_NO_THROW(document = json::parse(data.output)) << data.output;  // also checks UTF-8
    // Without this check two empty sets of sections could agree and prove nothing.
    ASSERT_FALSE(document["functions"].empty());
    EXPECT_EQ(expected_modules(document), summary_modules(text.output));
    EXPECT_EQ(expected_globals(document),
              section_body(text.output, "G L O B A L  V A R I A B L E S / C O N S T A N T S"));
    EXPECT_EQ(expected_summary(document),
              section_body(text.output, "F U N C T I O N  S U M M A R Y"));
    EXPECT_EQ(expected_verbose(document), section_body(text.output, "F U N C T I O N S"));
    expect_calls_consistent(document);
    // The document is put together in parts on the run's threads: it is the
    // same byte for byte at every count.
    for (const char* threads : {"--threads=1", "--threads=2", "--threads=5"}) {
        SCOPED_TRACE(threads);
        std::vector<std::string> counted = json_arguments;
        // The thread option goes in front and the rest stays the same, so the count is the only
        // difference from the run in data, which names none.
        counted.insert(counted.begin(), threads);
        const ChildRun again = run_qorm_in(fixture.directory, counted);
        EXPECT_EQ(again.status, 0);
        EXPECT_EQ(again.output, data.output);
        EXPECT_EQ(again.errors, data.errors);
    }
}

// Besides the comparison, this pins fields that the text sections do not supply: the format name,
// the rule and roots of the tree, and the path and time of a module.
TEST(JsonReport, TheExampleProgramGivesBackTheTextReport) {
    expect_json_matches_report({source_dir, {"example/*.c"}});
    const ChildRun data = run_qorm_in(source_dir, {"--format=json", "example/*.c"});
    const json document = json::parse(data.output);
    EXPECT_EQ(document["format"], "qorm");
    EXPECT_EQ(document["tree"]["rule"], "main");
    EXPECT_EQ(document["tree"]["roots"], json::array({"main"}));
    for (const json& module : document["modules"]) {
        EXPECT_EQ(module["path"], "example/" + module["name"].get<std::string>());
        EXPECT_EQ(module["modified"].get<std::string>().size(), 25u);  // 2026-12-25T12:00:00+00:00
    }
}

// The sources reach the branches of the layout helpers: a header inside a header, one that is
// missing, a callee name over 20 characters, and five callees in one function, which need three
// rows.
TEST(JsonReport, WrappedListsOddBytesAndSeveralModulesGiveBackTheTextReport) {
    TempDir dir;
    std::string uses;
    // Twenty lines that use total are more than the seven entries reference_lines puts on a row
    // and the nine of variable_lines, so both lists have to wrap.
    for (int i = 0; i < 20; ++i) uses += "  total = total + " + std::to_string(i) + ";\n";
    ASSERT_TRUE(write_file(dir.file("a.c"),
                           "#include \"shared.h\"\n#include \"missing.h\"\nint total;\n"
                           "int main(int argc, char **argv) {\n  int i;\n" +
                               uses +
                               "  first(); second(); third(); a_function_with_a_long_name();\n"
                               "  i = fourth(argc);\n  return i;\n}\n"));
    ASSERT_TRUE(write_file(dir.file("shared.h"), "#include \"inner.h\"\nextern int total;\n"));
    ASSERT_TRUE(write_file(dir.file("inner.h"), "int fourth(int);\n"));
    ASSERT_TRUE(
        write_file(dir.file("b.c"),
                   "int first() { total = 1; return second(); }\nint second() { return 0; }\n"));
    // A name in UTF-8 stays as it is.
    ASSERT_TRUE(write_file(dir.file("na\xc3\xafve.c"), "int third() { first(); return total; }\n"));
    expect_json_matches_report({dir.path(), {"*.c"}});
}

// Enough functions and globals that the document is put together from
// several parts of each list, with calls and callers across the parts and
// across modules.
TEST(JsonReport, ManyFunctionsAndGlobalsInPartsGiveBackTheTextReport) {
    TempDir dir;
    constexpr int modules = 6;
    constexpr int functions = 130;  // per module
    constexpr int globals = 450;    // per module
    for (int m = 0; m < modules; ++m) {
        std::string text;
        for (int g = 0; g < globals; ++g)
            text += "int g" + std::to_string(m) + "_" + std::to_string(g) + ";\n";
        if (m == 0) text += "int main() { return f0_0(1); }\n";
        for (int f = 0; f < functions; ++f) {
            // Modules form a ring, so the last one refers to module 0 and no name is left without
            // a definition there.
            const std::string next_module = std::to_string((m + 1) % modules);
            text += "int f" + std::to_string(m) + "_" + std::to_string(f) + "(int x) {\n";
            text += "  int local;\n  local = x + g" + std::to_string(m) + "_" +
                    std::to_string(f % globals) + ";\n";
            // The factor 7 spreads the assignments over the next module's globals: function 129 of
            // module 5 assigns g0_3, as 903 % 450 is 3.
            text += "  g" + next_module + "_" + std::to_string((f * 7) % globals) + " = local;\n";
            if (f + 1 < functions)
                text += "  local = f" + std::to_string(m) + "_" + std::to_string(f + 1) + "(x);\n";
            // As 3 and 130 share no factor, f * 3 % 130 takes each value once, and every function
            // of the next module is called from this one. The functions h0 to h4 are defined
            // nowhere and are called from all modules.
            text += "  return f" + next_module + "_" + std::to_string((f * 3) % functions) +
                    "(local) + h" + std::to_string(f % 5) + "(x);\n}\n";
        }
        ASSERT_TRUE(write_file(dir.file("m" + std::to_string(m) + ".c"), text));
    }
    expect_json_matches_report({dir.path(), {"-x", "*.c"}});
}

// More modules than the module table first has room for, each calling into
// the next: the table grows while the document's parts are made from the
// calls of the modules before.
TEST(JsonReport, ManyModulesGiveBackTheTextReport) {
    TempDir dir;
    constexpr int modules = 150;
    for (int m = 0; m < modules; ++m) {
        // Module 149 leads back to module 0, so each function both calls across a module border
        // and is called across one.
        const std::string next = std::to_string((m + 1) % modules);
        std::string text = m == 0 ? "int main() { return f0(1); }\n" : "";
        text += "int g" + std::to_string(m) + ";\n";
        text += "int f" + std::to_string(m) + "(int x) {\n  g" + next + " = x;\n  return f" + next +
                "(x) + g" + std::to_string(m) + ";\n}\n";
        ASSERT_TRUE(write_file(dir.file("module_" + std::to_string(m) + ".c"), text));
    }
    expect_json_matches_report({dir.path(), {"-x", "*.c"}});
}

// Each byte that is not part of a complete UTF-8 sequence is read as the character of the same
// number: 0xE9 becomes C3 A9, and 0x80 becomes C2 80. The three bytes E2 82 AC form a whole
// sequence and must pass through unchanged.
TEST(JsonReport, BytesThatAreNotUtf8StandForLatin1Characters) {
    TempDir dir;
    // A Latin-1 e acute, a byte that can start no UTF-8 sequence, a lone
    // continuation byte, a cut sequence, and a good one.
    ASSERT_TRUE(
        write_file(dir.file("caf\xe9.c"), "#include \"\xff\x80\xc3.h\"\nint f() { return 0; }\n"));
    ASSERT_TRUE(write_file(dir.file("\xe2\x82\xac.c"), "int g() { return 0; }\n"));
    const ChildRun run = run_qorm_in(dir.path(), {"--format=json", "*.c"});
    json document;
    ASSERT_NO_THROW(document = json::parse(run.output)) << run.output;
    // A set leaves the order of the modules out of the comparison.
    std::set<std::string> names;
    for (const json& module : document["modules"]) {
        names.insert(module["name"]);
        for (const json& header : module["headers"]) names.insert(header["name"]);
    }
    EXPECT_EQ(names, (std::set<std::string>{"caf\xc3\xa9.c", "\xc3\xbf\xc2\x80\xc3\x83.h",
                                            "\xe2\x82\xac.c"}));
}

// A pattern that matches nothing is reported on the error stream, yet the status is 0 and the
// output must still parse, with its arrays present and empty.
TEST(JsonReport, WithoutAnyModuleTheDocumentIsEmptyButWhole) {
    TempDir dir;
    const ChildRun run = run_qorm_in(dir.path(), {"--format=json", "none.c"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "\n\aERROR: Can't find: none.c\n");
    const json document = json::parse(run.output);
    EXPECT_TRUE(document["modules"].empty());
    EXPECT_TRUE(document["functions"].empty());
    EXPECT_TRUE(document["tree"]["roots"].empty());
}

// The edges of a --format=dot graph, as "from -> to".
std::set<std::string> dot_edges(const std::string& graph) {
    std::set<std::string> edges;
    for (const std::string& line : lines_of(graph)) {
        // The text searched for starts with the closing quote of the first name and ends with the
        // opening quote of the second, six characters in all. Node lines and the braces do not
        // contain it and are skipped.
        const std::size_t arrow = line.find("\" -> \"");
        if (arrow == std::string::npos) continue;
        const std::size_t start = line.find('"') + 1;
        // For "main" -> "apply" at the start of a line, start is 1, arrow is 5 and the last quote
        // is at 16, which gives lengths 4 and 5. The last quote on the line must be the one
        // closing the second name, and escapes inside names are kept as written.
        edges.insert(line.substr(start, arrow - start) + " -> " +
                     line.substr(arrow + 6, line.rfind('"') - arrow - 6));
    }
    return edges;
}

TEST(DotGraph, HoldsTheCallsOfTheTreeAndRestrictsToRootAndDepth) {
    const json document =
        json::parse(run_qorm_in(source_dir, {"--format=json", "example/*.c"}).output);
    // The set joins repeated calls between the same two functions into one edge, as dot_edges does
    // on the other side.
    std::set<std::string> calls;
    for (const json& function : document["functions"])
        for (const json& callee : function["callees"])
            calls.insert(function["name"].get<std::string>() + " -> " +
                         callee["name"].get<std::string>());
    const ChildRun graph = run_qorm_in(source_dir, {"--format=dot", "example/*.c"});
    EXPECT_EQ(graph.status, 0);
    EXPECT_TRUE(graph.output.starts_with("digraph calls {\n"));
    EXPECT_EQ(dot_edges(graph.output), calls);  // all of the example is reached from main
    // The doubled backslash stands for the two characters \n, which Graphviz turns into a line
    // break inside the label.
    EXPECT_NE(graph.output.find("\"main\" [label=\"main\\nmain.c:16\"];"), std::string::npos);

    // At depth 1 only the direct callees of main remain, and the calls those make are gone.
    const ChildRun cut = run_qorm_in(source_dir, {"--format=dot", "--depth=1", "example/*.c"});
    EXPECT_EQ(dot_edges(cut.output),
              (std::set<std::string>{"main -> evaluate", "main -> strip_newline"}));
    // A named root replaces main, so calls that lead to apply are left out as well.
    const ChildRun rooted =
        run_qorm_in(source_dir, {"--format=dot", "--root=apply", "example/*.c"});
    EXPECT_EQ(dot_edges(rooted.output), (std::set<std::string>{"apply -> report_error"}));
}

// A callee without a definition shows [unknown] where others show file and line. The quote in the
// file name must come out escaped, as a bare one would end the label early.
TEST(DotGraph, AnUndefinedCalleeIsDashedAndOddNamesAreQuoted) {
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("q\"x.c"), "int main() { return undefined_one(); }\n"));
    const ChildRun graph = run_qorm_in(dir.path(), {"--format=dot", "*.c"});
    EXPECT_NE(graph.output.find("\"undefined_one\" [label=\"undefined_one\\n[unknown]\", "
                                "style=dashed];"),
              std::string::npos)
        << graph.output;
    EXPECT_NE(graph.output.find("[label=\"main\\nq\\\"x.c:1\"]"), std::string::npos)
        << graph.output;
}

TEST(DotGraph, GraphvizRendersTheExample) {
    if (run_command("command -v dot >/dev/null").status != 0) GTEST_SKIP() << "no Graphviz here";
    TempDir dir;
    // The single quotes keep the shell from expanding the pattern, so qorm does it. The picture
    // goes to the temporary directory, and the status is that of dot, the last command of the
    // pipe.
    const CommandResult rendered = run_shell_in(
        source_dir, "$QORM --format=dot 'example/*.c' | dot -Tsvg > " + dir.file("calls.svg"));
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    // Standard output is redirected, so text here would be a message from qorm or from dot, such
    // as a syntax warning that leaves the status at 0.
    EXPECT_EQ(rendered.output, "");
    const std::string svg = read_file(dir.file("calls.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    for (const char* name : {"main", "evaluate", "report_error", "stack.c:28"})
        EXPECT_NE(svg.find(name), std::string::npos) << name;
}

}  // namespace
