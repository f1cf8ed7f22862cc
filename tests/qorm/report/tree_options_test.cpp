// The call tree under its long options: --tree=brief on graphs whose full
// tree is exponential, --depth cuts, --root lists, and the warning about a
// full tree past a million lines.
#include <algorithm>
#include <string>
#include <vector>

#include "qorm/engine/long_options.h"
#include "qorm/report/report_sections.h"
#include "tests/qorm/report/store_fixture.h"

namespace {

class TreeOptionsTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        reset_long_options();
    }
    void TearDown() override {
        reset_long_options();
        StoreTest::TearDown();
    }

    // The tree lines of the section, without its header and rules.
    static std::vector<std::string> tree_lines() {
        std::vector<std::string> lines;
        const std::string text = capture(call_tree_section);
        std::size_t at = 0;
        for (int rule = 0; rule < 2; ++rule) at = text.find("=\n", at) + 2;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            if (line.starts_with("---")) break;
            lines.push_back(line);
            at = end + 1;
        }
        return lines;
    }
    static long count_with(const std::vector<std::string>& lines, const std::string& piece) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(piece) != std::string::npos;
        });
    }
    static bool is_node(const std::string& line) {
        return line.compare(0, 13, "            :") != 0;
    }
    static long node_lines(const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(), is_node);
    }

    // main -> a0, b0; a_i and b_i -> f_i; f_i -> a_(i+1), b_(i+1); the last
    // f calls leaf. Every stage doubles the paths: the full tree draws f_i
    // 2^(i+1) times, the brief tree once each. 4 * stages + 1 edges.
    static void diamond_chain(int stages) {
        enter_module("CHAIN.C");
        int line = 1;
        function_calling("main", line++, {"a0", "b0"});
        for (int i = 0; i < stages; ++i) {
            const std::string f = "f" + std::to_string(i);
            const std::string next_a = "a" + std::to_string(i + 1);
            const std::string next_b = "b" + std::to_string(i + 1);
            for (const char* side : {"a", "b"}) {
                define((side + std::to_string(i)).c_str(), line++);
                call(f.c_str(), line++);
                end_body();
            }
            define(f.c_str(), line++);
            if (i + 1 < stages) {
                call(next_a.c_str(), line++);
                call(next_b.c_str(), line++);
            } else {
                call("leaf", line++);
            }
            end_body();
        }
        function_calling("leaf", line, {});
    }
};

TEST_F(TreeOptionsTest, BriefTreeDrawsEachFunctionsCalleesOnceAndMarksTheRepeats) {
    enter_module("M.C");
    function_calling("main", 1, {"a", "b"});
    function_calling("a", 2, {"c"});
    define("b", 3);
    call("c", 3);
    call("d", 3);
    end_body();
    function_calling("c", 4, {"d"});
    function_calling("d", 5, {});
    long_options.tree_style = TreeStyle::brief;
    // The repeat of c is one line; d, which calls nothing, is drawn as in the
    // full tree; bars and connector lines follow the full tree's rules for a
    // node that is not expanded.
    EXPECT_EQ(tree_lines(), (std::vector<std::string>{
                                "M.C         :main",
                                "M.C         :|_a ",
                                "M.C         :| |_c ",
                                "M.C         :|   |_d ",
                                "            :|     ",
                                "M.C         :|_b ",
                                "M.C         :  |_c [see above]",
                                "            :  | ",
                                "M.C         :  |_d ",
                                "            :    ",
                            }));
}

TEST_F(TreeOptionsTest, BriefTreeOfAnExponentialGraphIsLinearInItsEdges) {
    const int stages = 12;
    diamond_chain(stages);
    const std::vector<std::string> full = tree_lines();
    long_options.tree_style = TreeStyle::brief;
    const std::vector<std::string> brief = tree_lines();
    // The full tree draws the leaf once per path: 2^stages times.
    EXPECT_EQ(count_with(full, "|_leaf "), 1L << stages);
    // The brief tree: the root and one line per call edge.
    EXPECT_EQ(node_lines(brief), 1 + 4L * stages + 1);
    EXPECT_EQ(count_with(brief, "|_leaf "), 1);
    // Each f_i after f0 is reached from a_i and b_i: the second is a repeat
    // (f0 as well, reached from a0 and b0).
    EXPECT_EQ(count_with(brief, "[see above]"), stages);
    // The first path down is drawn whole, as in the full tree.
    EXPECT_TRUE(std::equal(brief.begin(), brief.begin() + 2 * stages + 2, full.begin()));
}

TEST_F(TreeOptionsTest, BriefTreeKeepsTheFullTreesRulesForCyclesAndSelfCalls) {
    enter_module("M.C");
    function_calling("main", 1, {"a", "b"});
    function_calling("a", 2, {"a", "b"});
    function_calling("b", 3, {"a"});
    long_options.tree_style = TreeStyle::brief;
    EXPECT_EQ(tree_lines(), (std::vector<std::string>{
                                "M.C         :main",
                                "M.C         :|_a ",
                                "M.C         :| |_a*",
                                "            :| | ",
                                "M.C         :| |_b ",
                                "M.C         :|   |_a ",  // on the path: not a repeat mark
                                "            :|     ",
                                "M.C         :|_b [see above]",
                                "            :  ",
                            }));
}

struct DepthCase {
    int depth;
    std::vector<std::string> lines;
};

class TreeDepthTest : public TreeOptionsTest, public testing::WithParamInterface<DepthCase> {};

TEST_P(TreeDepthTest, NodesBelowTheLastLevelAreNotDrawnAndTheCutOnesAreMarked) {
    enter_module("M.C");
    function_calling("main", 1, {"a", "z"});
    function_calling("a", 2, {"b"});
    function_calling("b", 3, {"c"});
    function_calling("c", 4, {});
    function_calling("z", 5, {});
    long_options.depth = GetParam().depth;
    EXPECT_EQ(tree_lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TreeDepthTest,
    testing::Values(DepthCase{0, {"M.C         :main [...]", "            :"}},
                    DepthCase{1,
                              {"M.C         :main", "M.C         :|_a [...]", "            :| ",
                               "M.C         :|_z ", "            :  "}},
                    DepthCase{2,
                              {"M.C         :main", "M.C         :|_a ", "M.C         :| |_b [...]",
                               "            :|   ", "M.C         :|_z ", "            :  "}},
                    // Deep enough: the full tree, no mark (c calls nothing).
                    DepthCase{3,
                              {"M.C         :main", "M.C         :|_a ", "M.C         :| |_b ",
                               "M.C         :|   |_c ", "            :|     ", "M.C         :|_z ",
                               "            :  "}}));

TEST_F(TreeOptionsTest, ACutFunctionIsStillExpandedWhereItAppearsHigherInABriefTree) {
    enter_module("M.C");
    function_calling("main", 1, {"a", "c"});
    function_calling("a", 2, {"c"});
    function_calling("c", 3, {"d"});
    function_calling("d", 4, {});
    long_options.tree_style = TreeStyle::brief;
    long_options.depth = 1;
    // c under a is past the last level; under main it is drawn, and cut.
    EXPECT_EQ(tree_lines(), (std::vector<std::string>{"M.C         :main", "M.C         :|_a [...]",
                                                      "            :| ", "M.C         :|_c [...]",
                                                      "            :  "}));
}

TEST_F(TreeOptionsTest, GivenRootsReplaceMainInTheirOrderAndUndefinedOnesAreSkipped) {
    enter_module("M.C");
    function_calling("main", 1, {"a"});
    function_calling("a", 2, {});
    function_calling("b", 3, {"a"});
    declare_function("proto", 4, 0);
    long_options.roots = {"b", "nowhere", "proto", "a"};
    testing::internal::CaptureStderr();
    const std::vector<std::string> lines = tree_lines();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines, (std::vector<std::string>{"M.C         :b", "M.C         :|_a ",
                                               "            :  ", "M.C         :a"}));
    EXPECT_EQ(errors,
              "qorm: --root=nowhere: no such function is defined; skipped\n"
              "qorm: --root=proto: no such function is defined; skipped\n");
}

// main -> 100 a's -> 100 b's each -> 100 c's each: a million and more lines
// in the full tree, twenty thousand in the brief one.
void wide_graph() {
    StoreTest::enter_module("W.C");
    auto names = [](const char* prefix) {
        std::vector<std::string> list;
        for (int i = 0; i < 100; ++i) list.push_back(prefix + std::to_string(i));
        return list;
    };
    const std::vector<std::string> a = names("a"), b = names("b"), c = names("c");
    auto define_calling = [](const std::string& name, const std::vector<std::string>& callees) {
        StoreTest::define(name.c_str(), 1);
        for (const std::string& callee : callees) StoreTest::call(callee.c_str(), 2);
        StoreTest::end_body();
    };
    define_calling("main", a);
    for (const std::string& name : a) define_calling(name, b);
    for (const std::string& name : b) define_calling(name, c);
    for (const std::string& name : c) define_calling(name, {});
}

TEST_F(TreeOptionsTest, AFullTreePastAMillionLinesSaysOnceHowToGetASmallerOne) {
    wide_graph();
    auto run = [] {
        std::FILE* sink = std::fopen("/dev/null", "w");
        testing::internal::CaptureStderr();
        call_tree_section(sink);
        std::fclose(sink);
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_EQ(run(),
              "qorm: the call tree has passed 1000000 lines; --tree=brief draws each function's "
              "callees once, --depth=N stops it at level N\n");
    long_options.tree_style = TreeStyle::brief;
    EXPECT_EQ(run(), "");
    const std::vector<std::string> brief = tree_lines();
    EXPECT_EQ(node_lines(brief), 1 + 100 + 100 * 100 + 100 * 100);
}

}  // namespace
