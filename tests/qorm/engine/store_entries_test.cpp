// The store's entries made on its own thread: scanning modules while the
// entries of the ones before are made elsewhere leaves exactly the store
// (records, references with their modules, detail blocks) and the report
// lines that making them at once leaves.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "qorm/engine/store_entries.h"
#include "store_dump.h"
#include "word_soup.h"

namespace {

using scan_test::dump_store;

class StoreEntries : public ::testing::Test {
  protected:
    void TearDown() override {
        finish_store_thread();
        if (report_ != nullptr) std::fclose(report_);
        report_ = nullptr;
        close_detail_file();
    }

    // Scans the texts as modules of one run, each under a module of its
    // own, the entries made on the store's thread when `threaded`; the
    // store and the report lines that the run leaves.
    std::string run(const std::vector<std::string>& modules, bool threaded) {
        scan_test::start_fresh_run(report_);
        if (threaded) {
            EXPECT_TRUE(start_store_thread());
        }
        for (std::size_t i = 0; i < modules.size(); ++i) {
            current_module = module_table_add("m" + std::to_string(i) + ".c");
            scan_text(modules[i], report_);
            hand_over_entries();
        }
        finish_store_thread();
        std::fflush(report_);
        std::rewind(report_);
        std::string text;
        for (int c = std::fgetc(report_); c != EOF; c = std::fgetc(report_))
            text.push_back(static_cast<char>(c));
        return dump_store() + "\n" + text;
    }

    std::FILE* report_ = nullptr;
};

// Every kind of entry, and modules that hand state to the next: a body
// left open at a module's end, a prototype then a definition and calls
// across modules, a name defined twice, uses of locals and globals with
// member paths and "::", typed names, parameters old and new style.
const std::vector<std::vector<std::string>> module_sets = {
    {"int total;\nint add(int a, int b);\nint add(int a, int b)\n{\n    total += a;\n"
     "    return a + b;\n}\n",
     "int main(void)\n{\n    int i = add(1, 2);\n    i = add(i, total);\n    return i;\n}\n"},
    {"struct node { int v; struct node *next; } head;\n"
     "static int walk(struct node *p)\n{\n    int n = 0;\n"
     "    while (p) { n += p->v; p = p->next; (*p).v = n; }\n    return n;\n}\n",
     "static int walk(long q)\n{\n    return head.v + ::count + Shape::area + q;\n}\n"},
    {"int open_body(void)\n{\n    int left = 1;\n    call_it(left);\n",
     "    left = 2;\n}\nint after;\n", "int after_use(void) { return after + open_body(); }\n"},
    {"old_style(a, b)\nint a;\nchar *b;\n{\n    b[a] = 0;\n    b[a]= 1;\n}\n",
     "#define SQR(x) ((x)*(x))\nint v = SQR(3);\ntypedef unsigned int UINT;\n"
     "UINT u;\nint f() { UINT w = u; return w + v; }\n"},
};

TEST_F(StoreEntries, MadeOnTheirThreadTheyLeaveTheStoreOfEntriesMadeAtOnce) {
    for (const std::vector<std::string>& modules : module_sets) {
        SCOPED_TRACE(modules.front());
        const std::string at_once = run(modules, false);
        EXPECT_EQ(run(modules, true), at_once);
    }
}

// Random modules of C-like words: bodies opened and closed anywhere, calls,
// declarations and uses in every state the recogniser can be in.
std::string random_module(std::mt19937& rng) {
    static const char* const words[] = {
        "int",  "char", "struct", "typedef", "T1",   "x",    "y",  "p->x", "(*p).x", "f",
        "g",    "main", "(",      ")",       "{",    "}",    ";",  ",",    "=",      "+=",
        "[",    "]",    "::",     "\n",      "\n",   "1",    "/*", "*/",   "\"",     "#define",
        "glob", "loc",  "s.a.b",  "q",       "(int", "void", "*",  "->",   " ",      "\\"};
    return word_soup(rng, words, 200);
}

TEST_F(StoreEntries, RandomModulesGiveTheSameStoreEitherWay) {
    std::mt19937 rng(4242);
    for (int iteration = 0; iteration < 200; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        std::vector<std::string> modules;
        for (int i = 0; i < 3; ++i) modules.push_back(random_module(rng));
        const std::string at_once = run(modules, false);
        ASSERT_EQ(run(modules, true), at_once);
    }
}

}  // namespace
