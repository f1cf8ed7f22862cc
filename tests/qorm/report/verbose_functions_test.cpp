// The verbose function section: users, the CALLS layout, parameters,
// locals and globals read back from the detail blocks, -o and -f.
#include "qorm/report/report_sections.h"
#include "tests/qorm/report/store_fixture.h"

namespace {

using VerboseFunctionsTest = StoreTest;

// helper: prototyped, then defined without any detail; work: three callees
// (20 and 21 characters among them), a parameter, a local assigned and
// read, and a global.
void fill_two_functions() {
    StoreTest::enter_module("A.C");
    declare_function("helper", 2, 0);
    StoreTest::define("work", 5);
    StoreTest::parameter("n", 5, 1);
    StoreTest::call("alpha", 12);
    StoreTest::local("i", -12, 1);
    StoreTest::global_use("total", -13, 1);
    StoreTest::local("i", 14, 1);
    // Twenty characters is the longest callee name shown whole; the next one, with 21, is cut to
    // 17 and followed by three dots, which again makes 20.
    StoreTest::call("exactly_twenty_chars", 15);
    StoreTest::call("twenty_one_characters", 16);
    // A second call of alpha adds no second cell under CALLS.
    StoreTest::call("alpha", 17);
    StoreTest::end_body();
    StoreTest::define("helper", 20);
    StoreTest::end_body();
}

// The closing text goes between the last block and the final heavy rule. A function that uses no
// globals has no GLOBAL VARIABLES block at all, whereas its empty calls, parameters and locals
// print [NONE].
std::string helper_entry(const std::string& closing) {
    return "helper()  [int] : {A.C} : 20\n" + StoreTest::heavy() +
           "   USERS:\n        {A.C         }   2     \n" + StoreTest::light() +
           "   CALLS:  [NONE]\n" + StoreTest::light() + "   INPUT PARAMETERS:\n     [NONE]\n" +
           StoreTest::light() + "   LOCAL VARIABLES:\n     [NONE]\n" + closing + StoreTest::heavy();
}

std::string work_entry(const std::string& closing) {
    return "work()  [int] : {A.C} : 5\n" + StoreTest::heavy() + "   USERS:  [NONE]\n" +
           StoreTest::light() +
           "   CALLS:\n"
           "   {A.C         }               alpha()   {A.C         }exactly_twenty_chars()\n"
           "   {A.C         }twenty_one_charac...()\n" +
           StoreTest::light() + "   INPUT PARAMETERS:\n     n [int]\n" + StoreTest::light() +
           "   LOCAL VARIABLES:\n"
           "     i [int]\n          *12     14    \n"
           "     n [int]\n           5     \n" +
           StoreTest::light() +
           "   GLOBAL VARIABLES:\n"
           "     total [int]\n          *13    \n" +
           closing + StoreTest::heavy();
}

// The names that work only calls have no definition and get no entry. helper precedes work by name
// although it is defined later.
TEST_F(VerboseFunctionsTest, DefinedFunctionsOnly) {
    fill_two_functions();
    EXPECT_EQ(capture(verbose_section),
              title(functions_title) + helper_entry("") + work_entry("") + "\f\n");
}

TEST_F(VerboseFunctionsTest, FormattingStringBeforeTheClosingRule) {
    fill_two_functions();
    // The setting holds backslash sequences as four plain characters. The section turns them into
    // a form feed and a newline, then adds a blank and a newline of its own.
    report_settings.format_string = "\\f\\n";
    EXPECT_EQ(capture(verbose_section),
              title(functions_title) + helper_entry("\f\n \n") + work_entry("\f\n \n") + "\f\n");
}

TEST_F(VerboseFunctionsTest, UnoriginatedWithoutDetail) {
    enter_module("A.C");
    define("main", 3);
    call("ext", 4);
    call("ext", 6);
    end_body();
    declare_function("proto", 9, 0);
    std::string main_entry = capture(verbose_section);
    list_unoriginated = true;
    std::string with_o = capture(verbose_section);
    // The origin tells the two kinds of undefined function apart: 0 for a name that was only
    // called, -1 for one with a prototype. Neither has a closed body, so the heavy rule follows
    // USERS directly.
    const std::string ext_entry = "ext()  [int] : {A.C} : 0\n" + heavy() +
                                  "   USERS:\n        {A.C         }   4      6     \n" + heavy();
    const std::string proto_entry = "proto()  [int] : {A.C} : -1\n" + heavy() +
                                    "   USERS:\n        {A.C         }   9     \n" + heavy();
    ASSERT_EQ(main_entry.find("ext()  ["), std::string::npos);
    // Removing the title here and the last two characters below leaves the entry of main alone, to
    // be placed between ext and proto in name order.
    std::string main_only = main_entry.substr(title(functions_title).size());
    main_only.resize(main_only.size() - 2);  // the closing form-feed line
    EXPECT_EQ(with_o, title(functions_title) + ext_entry + main_only + proto_entry + "\f\n");
}

TEST_F(VerboseFunctionsTest, VariableLinesWrapAtNineThenTen) {
    enter_module("A.C");
    define("f", 1);
    // Twenty references reach a third line: nine on the first, ten on the second and one left
    // over.
    for (int line = 1; line <= 20; ++line) local("v", line, 1);
    end_body();
    auto entries = [](int from, int to) {
        std::string text;
        for (int line = from; line <= to; ++line) {
            char entry[8];
            std::snprintf(entry, sizeof entry, " %-6d", line);
            text += entry;
        }
        return text;
    };
    const std::string wrap = "\n          ";
    std::string text = capture(verbose_section);
    EXPECT_NE(text.find("   LOCAL VARIABLES:\n     v [int]" + wrap + entries(1, 9) + wrap +
                        entries(10, 19) + wrap + entries(20, 20) + "\n" + heavy()),
              std::string::npos)
        << text;
    // The section is written again from the same store. Now 17 entries fit on the first line,
    // since 10 + 17 * 7 is 129 columns and an eighteenth would need 136.
    report_settings.report_width = 131;
    text = capture(verbose_section);
    EXPECT_NE(text.find("     v [int]" + wrap + entries(1, 17) + wrap + entries(18, 20) + "\n"),
              std::string::npos)
        << text;
}

TEST_F(VerboseFunctionsTest, ThreeCalleesOnOneWideLine) {
    enter_module("A.C");
    define("f", 1);
    call("a", 2);
    call("b", 3);
    call("c", 4);
    call("d", 5);
    end_body();
    // A cell takes 3 + 14 + 20 + 2 = 39 columns, so three need 117 of the wider line and a fourth
    // would need 156.
    report_settings.report_width = 131;
    std::string text = capture(verbose_section);
    auto cell = [](const char* name) {
        return "   {A.C         }" + std::string(20 - std::strlen(name), ' ') + name + "()";
    };
    EXPECT_NE(
        text.find("   CALLS:\n" + cell("a") + cell("b") + cell("c") + "\n" + cell("d") + "\n"),
        std::string::npos)
        << text;
}

// Names stop at a NUL as "%s" stops, but a callee is cut to 17 characters
// by its whole length; module names longer than the cell are not cut.
TEST_F(VerboseFunctionsTest, CalleeCellsOfNamesWithNulsAndLongModules) {
    using namespace std::string_view_literals;
    // The view goes straight to the store operation because enter_module() takes a C string, which
    // would end at the NUL; the same holds for add_call and call() below.
    current_module = module_table_add("B.C\0hidden"sv);
    define("f", 1);
    // The whole name has 25 characters, so it is cut and gets its dots, yet printing stops at the
    // NUL after ab. No padding makes up for the missing characters.
    add_call("ab\0_and_twenty_more_chars"sv, 2, 0);
    // Four characters need no cut, and the padding follows the two that are printed: 18 blanks.
    add_call("xy\0z"sv, 3, 0);
    end_body();
    enter_module("long_module.cc");
    define("g", 5);
    call("h", 6);
    end_body();
    const std::string text = capture(verbose_section);
    EXPECT_NE(text.find("   CALLS:\n   {B.C         }ab...()   {B.C         }" +
                        std::string(18, ' ') + "xy()\n"),
              std::string::npos)
        << text;
    // The 14-character module name overruns its 12 columns and moves the rest of the line right,
    // while h keeps its padding of 19 blanks.
    EXPECT_NE(text.find("   CALLS:\n   {long_module.cc}" + std::string(19, ' ') + "h()\n"),
              std::string::npos)
        << text;
}

}  // namespace
