// The scanner's reading of text: comments, literals, tokens, line pieces,
// line ends, directives and include handling, each checked through the
// store it fills and the report lines it writes.
#include <string>

#include "qorm/engine/include_handling.h"
#include "qorm/engine/scan_context.h"
#include "store_dump.h"

namespace {

using scan_test::dump_store;

// Runs short C texts through the scanner and compares two results with expected strings: the
// symbol store, dumped to one line, and the report lines. The plain text cases sit in a table
// walked by one test, which starts a fresh run for each row. The include tests need real files, so
// they point the first search path at fixtures or at a temporary directory before they scan. They
// also check that module numbers, nesting depth and the current module are right once the includes
// have unwound.
struct TextCase {
    const char* what;
    std::string text;
    const char* expected;
};

// The length is given because construction from a plain literal would stop at the NUL. The 16
// counts 9 characters up to the first line end, NUL included, and 7 for the second line.
std::string nul_text() {
    return std::string("int a\0b;\nint c;\n", 16);
}

const TextCase text_cases[] = {
    {"a block comment over lines hides its names and keeps the count", "/* a\n b c\n */ int x;\n",
     "var{x:int(3)}"},
    {"/* in a string ends at the closing quote", "char *s = \"a/*b\"; int y;\n",
     "var{s:char(-1)}; var{y:int(1)}"},
    {"// in a string drops the line and the literal runs on",
     "char *u = \"http://x\"; int lost;\nint hidden;\n\"; int found;\n",
     "var{found:int(3)}; var{u:char(-1)}"},
    {"quotes of the other kind and escapes inside literals",
     "char c = '\"';\nchar *e = \"a\\\"b\\\\\"; int k;\n",
     "var{c:char(-1)}; var{e:char(-2)}; var{k:int(2)}"},
    {"member paths glued and with blanks", "(*p).m = 1;\nq->m;\nr -> m;\n",
     "var{m:unknown(3)}; var{p.m:struct(-1)}; var{q->m:struct(2)}; var{r:unknown(3)}"},
    {"a member path through several parentheses passed over", "(*(*p).q)->r = 1; s.t;\n",
     "var{p.q->r:struct(-1)}; var{s.t:struct(1)}"},
    {"number tails are no names", "int a = 0x1F + 10L + 1.5e3 + b2x;\n",
     "var{a:int(-1)}; var{b2x:unknown(1)}"},
    {"a 600-character line is two lines",
     std::string(505, ' ') + "abcdefgh" + std::string(87, ' ') + "\nint after;\n",
     "var{abc:unknown(1)}; var{after:int(3)}; var{defgh:unknown(2)}"},
    {"the last line without a line end is scanned once", "int a;\nint b;",
     "var{a:int(1)}; var{b:int(2)}"},
    {"CR LF is one line end, a lone CR an ordinary character",
     std::string(500, ' ') + "int c; \r\nint d;\rint e;\r\n",
     "var{c:int(1)}; var{d:int(2)}; var{e:int(2)}"},
    {"a NUL byte is an ordinary character", nul_text(),
     "var{a:int(1)}; var{b:int(1)}; var{c:int(2)}"},
    {"braces on a #define line do not count",
     "#define OPEN {\nvoid f()\n{\n    g();\n}\nint after;\n",
     "func{f:void@2 calls{g}}; func{g:int@0 refs{4}}; var{OPEN:define(1)}; var{after:int(6)}"},
    {"a continued directive goes on on the next line", "#define M(a) \\\n  do_it(a)\nint z;\n",
     "func{M:define@-1 refs{1}}; func{do_it:define@-1 refs{2}}; var{z:int(3)}"},
    {"a prototype's lines stay read and the scan goes on after its ')'",
     "int f(int a,\n int b); int after;\nint z;\n",
     "func{f:int@-1 refs{1}}; var{after:int(2)}; var{z:int(3)}"},
    {"a definition's parameter lines are read again", "int f(int a,\n      int b)\n{\n}\n",
     "func{f:int@1 params{a:int b:int} locals{a:int(1) b:int(2)}}"},
    {"pragma drops the rest of its line", "#pragma pack(1) int hidden;\nint shown;\n",
     "var{shown:int(2)}"},
    {"a name after :: in a body is not the local, and only that name",
     "int g;\nvoid f()\n{\n    int g;\n    g = 1;\n    ::g = g;\n    S::g++;\n}\n",
     "func{f:void@2 locals{g:int(4,-5,6)} globals{S:unknown(7) g:int(-6,7)}}; var{S:unknown(7)}; "
     "var{g:int(1,-6,7)}"},
};

class ScannerText : public scan_test::ScanTest {};

TEST_F(ScannerText, EveryCaseLeavesTheExpectedStore) {
    for (const TextCase& c : text_cases) {
        SCOPED_TRACE(c.what);
        // The fixture hooks run once per test, not per row, so they are called by hand here.
        // Without them the names and lines of earlier rows would stay in the store and show up in
        // the next dump.
        TearDown();
        SetUp();
        scan(c.text);
        EXPECT_EQ(dump_store(), c.expected);
        // No row includes a header, so the scan has nothing to report.
        EXPECT_EQ(report_text(), "");
    }
}

TEST_F(ScannerText, NamesAfterATagGetTheTagWordWhenTheTypeTableIsFull) {
    std::string text;
    // One typedef for each slot still free, each on a line of its own, so the table is exactly
    // full when the tag lines are reached.
    for (int i = type_name_count; i < type_name_slots; ++i)
        text += "typedef int T" + std::to_string(i) + ";\n";
    // The fresh store holds just the built-in names, so the typedefs fill type_name_slots -
    // built_in_type_names lines and "struct late x;" stands on the next one.
    const int first = type_name_slots - built_in_type_names + 1;
    text += "struct late x;\nstruct late { int v; } y;\nclass other z;\n";
    scan(text);
    ASSERT_EQ(type_name_count, type_name_slots);
    // With no slot left, the tag must not have become a reserved word either.
    EXPECT_FALSE(is_reserved("late"));
    const std::string dump = dump_store();
    const std::string line = std::to_string(first);
    // Searched for in part, since the dump also lists all the typedef names. The type shown is the
    // tag word itself, struct or class, as "late" and "other" have no entry to refer to.
    EXPECT_NE(dump.find("var{x:struct(" + line + ")}"), std::string::npos) << dump;
    EXPECT_NE(dump.find("var{y:struct(" + std::to_string(first + 1) + ")}"), std::string::npos)
        << dump;
    EXPECT_NE(dump.find("var{z:class(" + std::to_string(first + 2) + ")}"), std::string::npos)
        << dump;
}

class ScannerIncludes : public scan_test::ScanTest {
  protected:
    // The path is set after the base has reset the run. Tests that call SetUp again therefore get
    // the fixture directory back and must set their own path anew.
    void SetUp() override {
        ScanTest::SetUp();
        search_paths[0] = scan_test::source_dir() + "/tests/qorm/engine/fixtures/scan/";
    }
};

TEST_F(ScannerIncludes, AHeaderIncludedByTwoModulesIsReadOnce) {
    scan("#include \"shared.h\"\nint a;\n");
    // Modules are numbered in order of arrival: "[unknown]" is 0, t.c 1, shared.h 2, so u.c
    // becomes 3. That is why b is shown at 2/3 and from_shared at 1/2.
    current_module = module_table_add("u.c");
    scan("#include \"shared.h\"\nint b;\n");
    EXPECT_EQ(report_text(), "  Header: shared.h\n");
    EXPECT_EQ(dump_store(), "var{a:int(2)}; var{b:int(2/3)}; var{from_shared:int(1/2)}");
    EXPECT_EQ(current_module, 3);
}

TEST_F(ScannerIncludes, NestedMissingAndSelfIncludingHeaders) {
    scan(
        "#include \"one.h\"\n#include \"outer.h\"\n#include \"missing.h\"\n#include "
        "\"self.h\"\nint last;\n");
    EXPECT_EQ(report_text(),
              "  Header: one.h\n"
              "  Header: outer.h\n"
              "    Header: inner.h\n"
              "* * * Unable to open: missing.h\n"
              "  Header: self.h\n");
    EXPECT_EQ(dump_store(),
              "var{in_inner:int(1/4)}; var{in_one:int(1/2)}; var{in_outer:int(2/3)}; "
              "var{in_self:int(2/5)}; "
              "var{last:int(5)}");
    EXPECT_EQ(current_module, 1);
    EXPECT_EQ(scanner_state.include_depth, 0);
}

TEST_F(ScannerIncludes, AngleAndQuotedHeadersFollowTheFlags) {
    struct FlagCase {
        bool angle, quoted;
        const char* report;
    };
    const FlagCase flag_cases[] = {
        {false, true, "  Header: one.h\n"},
        {true, true, "  Header: angle.h\n  Header: one.h\n"},
        {false, false, ""},
        {true, false, "  Header: angle.h\n"},
    };
    for (const FlagCase& f : flag_cases) {
        SCOPED_TRACE(std::string("angle ") + (f.angle ? "on" : "off") + ", quoted " +
                     (f.quoted ? "on" : "off"));
        TearDown();
        SetUp();
        // Set only after SetUp, which puts the flags back to their defaults.
        include_angle_headers = f.angle;
        include_quoted_headers = f.quoted;
        scan("#include <angle.h> int hidden;\n#include \"one.h\" int hidden2;\nint kept;\n");
        EXPECT_EQ(report_text(), f.report);
        const std::string dump = dump_store();
        // One search covers hidden and hidden2: the rest of an include line is dropped whether or
        // not its header is read.
        EXPECT_EQ(dump.find("hidden"), std::string::npos) << dump;
        EXPECT_NE(dump.find("var{kept:int(3)}"), std::string::npos) << dump;
    }
}

TEST_F(ScannerIncludes, DeepNestingUnwindsAndAHeaderCycleEnds) {
    const int depth = 200;
    for (int i = 0; i < depth; ++i) {
        std::string text = "int in_" + std::to_string(i) + ";\n";
        // The innermost header closes the chain into a cycle.
        text += "#include \"h" + std::to_string((i + 1) % depth) + ".h\"\n";
        write_file(temp_dir() / ("h" + std::to_string(i) + ".h"), text);
    }
    search_paths[0] = temp_dir().string() + "/";
    scan("#include \"h0.h\"\nint after;\n");
    const std::string report = report_text();
    std::string expected;
    // Two blanks per level: h0 is indented by 2, h199 by 400. The second request for h0, from
    // h199, adds no line because that header is already known.
    for (int i = 0; i < depth; ++i)
        expected += std::string(2 * (i + 1), ' ') + "Header: h" + std::to_string(i) + ".h\n";
    EXPECT_EQ(report, expected);
    EXPECT_EQ(scanner_state.include_depth, 0);
    EXPECT_EQ(current_module, 1);
    // "[unknown]" and t.c come before the headers, so h0 is module 2 and h199 is module 201, as
    // the last check expects.
    EXPECT_EQ(module_count, 2 + depth);
    EXPECT_NE(dump_store().find("var{in_199:int(1/201)}"), std::string::npos);
}

// A chain of distinct headers deeper than the nesting limit: the header one
// level too deep is reported as not opened, and the scan unwinds and goes on.
TEST_F(ScannerIncludes, AChainDeeperThanTheLimitStopsWithAMessage) {
    // One file more than the limit, c0 up to c<limit>. The last one does exist on disk, so its
    // message can come only from the depth and not from a missing file.
    const int chain = include_nesting_limit + 1;
    for (int i = 0; i < chain; ++i)
        write_file(temp_dir() / ("c" + std::to_string(i) + ".h"),
                   "#include \"c" + std::to_string(i + 1) + ".h\"\n");
    search_paths[0] = temp_dir().string() + "/";
    scan("#include \"c0.h\"\nint after;\n");
    std::string expected;
    for (int i = 0; i < include_nesting_limit; ++i)
        expected += std::string(2 * (i + 1), ' ') + "Header: c" + std::to_string(i) + ".h\n";
    expected += "* * * Unable to open: c" + std::to_string(include_nesting_limit) + ".h\n";
    EXPECT_EQ(report_text(), expected);
    EXPECT_EQ(scanner_state.include_depth, 0);
    EXPECT_EQ(current_module, 1);
    EXPECT_EQ(dump_store(), "var{after:int(2)}");
}

// A name longer than 79 characters is never opened in part: not when its
// first 79 characters name a file, nor when they end in the base name of a
// module already read ("t.c", the module being scanned).
TEST_F(ScannerIncludes, ANameLongerThanTheLimitIsReportedNotCut) {
    const std::string cut(79, 'x');
    // 75 characters and "/t.c" make 79, so a name cut at that length would end in the base name of
    // the current module.
    const std::string module_cut = std::string(75, 'd') + "/t.c";
    // This file bears the cut name, so opening the name in part would succeed and leave
    // wrongly_read in the store.
    write_file(temp_dir() / cut, "int wrongly_read;\n");
    search_paths[0] = temp_dir().string() + "/";
    scan("#include \"" + cut + "yyyy.h\"\n#include \"" + module_cut + "x.h\"\nint after;\n");
    // The message itself shows just the first 79 characters of each name.
    EXPECT_EQ(report_text(),
              "* * * Unable to open: " + cut + "\n* * * Unable to open: " + module_cut + "\n");
    EXPECT_EQ(dump_store(), "var{after:int(3)}");

    TearDown();
    SetUp();
    // With quoted headers switched off the directive is passed over before its length matters, so
    // not even the message appears.
    include_quoted_headers = false;
    scan("#include \"" + cut + "yyyy.h\"\nint after;\n");
    EXPECT_EQ(report_text(), "");
}

TEST_F(ScannerIncludes, ADirectoryIsNoHeader) {
    // The name exists in the search path, and on some systems a directory can even be opened for
    // reading, so a successful open alone does not prove a header.
    std::filesystem::create_directory(temp_dir() / "dir.h");
    search_paths[0] = temp_dir().string() + "/";
    scan("#include \"dir.h\"\n");
    EXPECT_EQ(report_text(), "* * * Unable to open: dir.h\n");
}

}  // namespace
