// The report sections in their order, written on one thread and put
// together in parts on several: the same text for every count, over a
// store large enough that every section is cut into several parts.
#include <string>

#include "qorm/report/report_sections.h"
#include "tests/qorm/report/store_fixture.h"

namespace {

class ReportSections : public StoreTest {
  protected:
    // 700 functions and 5,000 globals over three modules: each function
    // calls a leaf and an undefined name, has a parameter, a local and a
    // global it uses, and every name arrives out of name order. (A denser
    // call graph would make the tree, which draws every simple path, grow
    // without bound.)
    static void fill_store() {
        const char* const modules[] = {"A.C", "B.C", "C.C"};
        for (int g = 0; g < 5000; ++g) {
            if (g % 1700 == 0) enter_module(modules[g / 1700]);
            const std::string name = "g" + std::to_string((g * 7919) % 5000);
            global(name.c_str(), g % 300 + 1, g % 3 == 0 ? 1 : 2);
        }
        for (int f = 0; f < 700; ++f) {
            if (f % 250 == 0) enter_module(modules[f / 250]);
            const std::string name = "f" + std::to_string((f * 389) % 700);
            define(name.c_str(), f + 1, 1);
            parameter("n", f + 1, 1);
            local("i", -(f + 2), 1);
            global_use(("g" + std::to_string(f)).c_str(), f + 3, 2);
            call("leaf", f + 2);
            call("undefined_callee", f + 4);
            end_body();
        }
        define("leaf", 1, 1);
        end_body();
        define("main", 1, 1);
        call("f0", 2);
        call("f1", 3);
        end_body();
    }
};

TEST_F(ReportSections, SameTextAtEveryThreadCount) {
    fill_store();
    // More records than fit in a few parts of each section.
    ASSERT_GT(function_tree.size(), 600u);
    ASSERT_GT(global_tree.size(), 4500u);
    struct Flags {
        bool cross_reference, summary, tree, unoriginated;
    };
    for (const Flags flags : {Flags{true, true, true, false}, Flags{true, true, false, true},
                              Flags{false, true, false, false}, Flags{false, false, true, false}}) {
        cross_reference_output = flags.cross_reference;
        summary_output = flags.summary;
        tree_output = flags.tree;
        list_unoriginated = flags.unoriginated;
        const std::string one = capture([](std::FILE* out) { report_sections(out, 1); });
        ASSERT_FALSE(one.empty());
        for (const int threads : {2, 3, 8}) {
            SCOPED_TRACE(std::to_string(threads) + " threads");
            EXPECT_EQ(capture([threads](std::FILE* out) { report_sections(out, threads); }), one);
        }
    }
}

}  // namespace
