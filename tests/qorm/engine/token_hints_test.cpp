// Tokens cut ahead: the notes themselves, and scans that take them giving
// exactly the store and the report of scans that do not, also when the
// notes were made on another thread while the scan before added type names
// to the reserved words.
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "qorm/engine/include_handling.h"
#include "qorm/engine/line_reader.h"
#include "qorm/engine/token_hints.h"
#include "store_dump.h"
#include "word_soup.h"

namespace {

using scan_test::dump_store;

struct Caches {
    ReservedAnswerCache* cache = make_reserved_answer_cache();
    ~Caches() { free_reserved_answer_cache(cache); }
};

// A fresh run with the delivered words; the store, the report and the
// words added are what the texts leave.
class TokenHints : public ::testing::Test {
  protected:
    void fresh_run() { scan_test::start_fresh_run(report_); }

    void TearDown() override {
        if (report_ != nullptr) std::fclose(report_);
        report_ = nullptr;
        close_detail_file();
    }

    void scan_plain(const std::string& text) {
        SourceText source;
        load_source_text(text, source);
        scan_source(source, report_);
    }

    void scan_with(const SourceText& source, const std::vector<TokenHint>& hints) {
        scan_source(source, hints, report_);
    }

    // Everything the run shows: the store with its detail blocks, and the
    // report lines.
    std::string outcome() {
        std::fflush(report_);
        std::rewind(report_);
        std::string text;
        for (int c = std::fgetc(report_); c != EOF; c = std::fgetc(report_))
            text.push_back(static_cast<char>(c));
        return dump_store() + "\n" + text;
    }

    std::FILE* report_ = nullptr;
};

TEST_F(TokenHints, NotesTheTokensOfTheWalk) {
    fresh_run();
    const std::string text =
        "int alpha; /* beta */ gamma(\"delta\", p->next, 0x1F);\n"
        "#include <stdio.h> /* still the include line\n"
        "zeta(*q).r;\n";
    SourceText source;
    load_source_text(text, source);
    Caches caches;
    std::vector<TokenHint> hints;
    make_token_hints(source, *caches.cache, hints);
    struct Expected {
        std::string token;
        int member_at;
        bool reserved;
    };
    // Not beta, delta or the x of 0x1F; nothing after include; q).r is
    // copied together by the scanner and left to it.
    const Expected expected[] = {{"int", 0, true},      {"alpha", 0, false},  {"gamma", 0, false},
                                 {"p->next", 1, false}, {"include", 0, true}, {"zeta", 0, false}};
    ASSERT_EQ(hints.size(), std::size(expected));
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const std::string token = text.substr(hints[i].start, hints[i].length);
        EXPECT_EQ(token, expected[i].token);
        EXPECT_EQ(hints[i].member_at, expected[i].member_at) << token;
        EXPECT_EQ(hints[i].hash, name_hash(token)) << token;
        EXPECT_EQ(is_reserved_after(token, hints[i].answer), expected[i].reserved) << token;
    }
}

// Texts where the walk ahead and the scan part ways: a prototype's skipped
// parameter list holding a quote or a comment opener, a line dropped after
// pragma, a type name learnt after its notes were made, a name followed by
// "::", long names, member paths through parentheses.
const char* const tricky_texts[] = {
    "int f(char c = '\"', int d);\nint g;\nchar *s = \"x\";\n",
    "int f(int a /* ) */, int b);\nint after;\n",
    "extern int h(long x,\n   int y); int later; /* c */ int z;\n",
    "#pragma pack /* not a comment\nint visible;\n",
    "typedef struct node { int v; } Node;\nNode n; struct node *p;\nint use() { return "
    "n.v + (*p).v + p->v; }\n",
    "int Later;\ntypedef int Later;\nLater x;\nint f() { Later y; return x + y; }\n",
    "int f() { return ::count + Shape::area + a_name_longer_than_the_cache_keeps_it_"
    "for_any_token; }\n",
    "#define SQR(x) ((x)*(x))\nint v = SQR(3), w = 10L + 1.5e3;\n",
    "int f(char *s)\n{\n    printf(\"%s)\", s); // )\n    return 0;\n}\n",
};

TEST_F(TokenHints, ScanWithNotesIsTheScanWithout) {
    for (const char* text : tricky_texts) {
        SCOPED_TRACE(text);
        fresh_run();
        scan_plain(text);
        const std::string plain = outcome();
        fresh_run();
        SourceText source;
        load_source_text(text, source);
        Caches caches;
        std::vector<TokenHint> hints;
        make_token_hints(source, *caches.cache, hints);
        scan_with(source, hints);
        EXPECT_EQ(outcome(), plain);
    }
}

// Random texts rich in type names: the notes for the second text are made
// on another thread while the first is scanned and adds its type names to
// the reserved words.
std::string type_soup(std::mt19937& rng) {
    static const char* const words[] = {
        "typedef", "struct",   "class",   "int",   "char",   "T1", "T2", "T3", "node", "x",
        "y",       "f",        "g",       "p->x",  "(*p).x", "(",  ")",  "{",  "}",    ";",
        ",",       "=",        "\"",      "'",     "/*",     "*/", "//", "\n", "\n",   "::",
        "#define", "#include", "#pragma", "<a.h>", "10L",    "[",  "]",  " ",  "\\",   "main"};
    return word_soup(rng, words, 300);
}

TEST_F(TokenHints, NotesMadeWhileTheScanAddsTypeNames) {
    std::mt19937 rng(1717);
    for (int iteration = 0; iteration < 300; ++iteration) {
        SCOPED_TRACE("iteration " + std::to_string(iteration));
        const std::string first = type_soup(rng);
        const std::string second = type_soup(rng);
        fresh_run();
        scan_plain(first);
        scan_plain(second);
        const std::string plain = outcome();

        fresh_run();
        SourceText source;
        load_source_text(second, source);
        std::vector<TokenHint> hints;
        Caches caches;
        std::thread ahead([&] { make_token_hints(source, *caches.cache, hints); });
        scan_plain(first);
        ahead.join();
        scan_with(source, hints);
        ASSERT_EQ(outcome(), plain);
    }
}

}  // namespace
