// The call tree: roots, marks, bars, connector lines, repeats and cycles.
#include "qorm/report/report_sections.h"
#include "tests/qorm/report/store_fixture.h"

namespace {

class CallTreeTest : public StoreTest {
  protected:
    // The section around the tree lines.
    static std::string section(const std::string& lines) {
        return header() + heavy() + " Module     :  Function tree\n" + heavy() + lines + light() +
               "\f\n";
    }
};

const char* const no_main =
    " * * * * * No 'main' function found in any of the modules qorm'ed. * * * * *\n\n";
const char* const procedures_missing =
    "* * Some or none of the WNDCLASS procdures were found in the qorm'ed * *\n"
    "* * modules. All functions will be output so that none are missed.   * *\n\n";

TEST_F(CallTreeTest, EightLineExample) {
    enter_module("MAIN.C");
    function_calling("main", 1, {"init", "run"});
    define("run", 10);
    call("run", 11);
    call("init", 12);
    end_body();
    function_calling("init", 20, {});
    EXPECT_EQ(capture(call_tree_section), section("MAIN.C      :main\n"
                                                  "MAIN.C      :|_init \n"
                                                  "            :| \n"
                                                  "MAIN.C      :|_run \n"
                                                  "MAIN.C      :  |_run*\n"
                                                  "            :  | \n"
                                                  "MAIN.C      :  |_init \n"
                                                  "            :    \n"));
}

TEST_F(CallTreeTest, NoFunctions) {
    EXPECT_EQ(
        capture(call_tree_section),
        section(
            "\n      * * * * *  No functions found in any of the modules qorm'ed. * * * * *\n\n"));
}

TEST_F(CallTreeTest, WithoutMainEveryFunctionIsARoot) {
    enter_module("M.C");
    function_calling("b", 1, {"a"});
    function_calling("a", 5, {});
    const std::string roots =
        "M.C         :a\n"
        "            :\n"
        "M.C         :b\n"
        "M.C         :|_a \n"
        "            :  \n";
    EXPECT_EQ(capture(call_tree_section), section(no_main + roots));
    // A main known only from a prototype is missing too, and is not drawn.
    declare_function("main", 9, 0);
    EXPECT_EQ(capture(call_tree_section), section(no_main + roots));
}

TEST_F(CallTreeTest, UnknownAndPrototypedCallees) {
    enter_module("M.C");
    function_calling("main", 1, {"ext", "gone"});
    declare_function("gone", 9, 0);  // after its last call: origin -1, not drawn
    EXPECT_EQ(capture(call_tree_section), section("M.C         :main\n"
                                                  "[unknown]   :|_ext \n"
                                                  "            :| \n"
                                                  "            :\n"));
}

TEST_F(CallTreeTest, IndirectCycleIsDrawnOnceMoreWithoutCallees) {
    enter_module("M.C");
    function_calling("main", 1, {"a"});
    function_calling("a", 5, {"b"});
    function_calling("b", 9, {"a"});
    EXPECT_EQ(capture(call_tree_section), section("M.C         :main\n"
                                                  "M.C         :|_a \n"
                                                  "M.C         :  |_b \n"
                                                  "M.C         :    |_a \n"
                                                  "            :      \n"));
}

TEST_F(CallTreeTest, WindowsRoots) {
    windows_mode = true;
    enter_module("W.C");
    function_calling("WinMain", 1, {});
    function_calling("WndProc", 10, {});
    add_window_proc("WndProc");
    add_window_proc("AboutProc");
    function_calling("AboutProc", 20, {});
    EXPECT_EQ(capture(call_tree_section), section("W.C         :WinMain\n"
                                                  "            :\n"
                                                  "W.C         :WndProc\n"
                                                  "W.C         :AboutProc\n"));
}

TEST_F(CallTreeTest, WindowsProcedureMissing) {
    windows_mode = true;
    enter_module("W.C");
    function_calling("main", 1, {});
    function_calling("WndProc", 10, {});
    add_window_proc("WndProc");
    add_window_proc("AboutProc");
    // No WinMain: no message of its own; the missing AboutProc brings the list.
    EXPECT_EQ(capture(call_tree_section), section(std::string("W.C         :WndProc\n"
                                                              "            :\n") +
                                                  procedures_missing +
                                                  "W.C         :WndProc\n"
                                                  "W.C         :main\n"));
}

TEST_F(CallTreeTest, WindowsWithoutProcedures) {
    windows_mode = true;
    enter_module("W.C");
    function_calling("WinMain", 1, {});
    EXPECT_EQ(capture(call_tree_section), section(std::string("W.C         :WinMain\n"
                                                              "            :\n") +
                                                  procedures_missing + "W.C         :WinMain\n"));
}

// A chain deeper than 100 levels that calls back to its root: every level
// is drawn with its bar (each function also calls an unknown leaf), the
// repeat of main at the bottom is not expanded, and the tree ends.
TEST_F(CallTreeTest, DeepCycleEnds) {
    enter_module("M.C");
    const int chain = 150;
    std::vector<std::string> names;
    for (int i = 1; i <= chain; ++i) names.push_back("f" + std::to_string(i));
    function_calling("main", 1, {names[0].c_str()});
    for (int i = 0; i < chain; ++i)
        function_calling(names[i].c_str(), 10 + i,
                         {i + 1 < chain ? names[i + 1].c_str() : "main", "leaf"});
    std::string text = capture(call_tree_section);
    // main has one callee, so level 1 has no bar; every deeper level has one.
    std::string bars = "  ";
    for (int i = 1; i < chain; ++i) bars += "| ";
    const std::string bottom = "M.C         :" + bars + "|_main \n";
    ASSERT_NE(text.find(bottom), std::string::npos);
    EXPECT_EQ(text.find("|_main ", text.find(bottom) + bottom.size()), std::string::npos);
    // The repeat gets its connector line, the bar of its level going on to
    // the leaf that follows it.
    EXPECT_NE(text.find(bottom + "            :" + bars + "| \n[unknown]   :" + bars + "|_leaf \n"),
              std::string::npos);
}

// A cycle that lies wholly below the 40th level: main -> g1 -> ... -> g60,
// and g60 calls g50 again. The repeat is still recognised (the whole path
// is kept, not its first 40 names), so g50 is drawn once more without its
// callees and the tree ends.
TEST_F(CallTreeTest, CycleBelowTheFortiethLevelIsRecognised) {
    enter_module("M.C");
    auto g = [](int i) { return "g" + std::to_string(i); };
    define("main", 1);
    call("g1", 2);
    end_body();
    for (int i = 1; i <= 60; ++i) {
        define(g(i).c_str(), 10 + i);
        call(g(i < 60 ? i + 1 : 50).c_str(), 10 + i);
        end_body();
    }
    const std::string text = capture(call_tree_section);
    auto count = [&text](const std::string& line_end) {
        int n = 0;
        for (std::size_t at = text.find(line_end); at != std::string::npos;
             at = text.find(line_end, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("|_g50 \n"), 2);
    EXPECT_EQ(count("|_g51 \n"), 1);
    // One callee per caller: no bars, two blanks per level above the repeat.
    EXPECT_NE(text.find("M.C         :" + std::string(120, ' ') + "|_g50 \n"), std::string::npos);
}

}  // namespace
