// The reserved-word table: the comparison with '*', the effect of the file
// order on the tree, the word file format and the delivered word files.
#include "qorm/engine/reserved_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_files.h"

namespace {

class ReservedWords : public testing::Test {
  protected:
    void SetUp() override { reset_reserved_words(); }
    void TearDown() override { reset_reserved_words(); }

    std::string write_file(const std::string& name, const std::string& text) {
        ::write_file(dir_ + name, text);
        return dir_ + name;
    }

    static void add_all(const std::vector<const char*>& words) {
        for (const char* word : words) add_reserved_word(word);
    }

    static int depth(const ReservedWordNode* node) {
        if (node == nullptr) return 0;
        return 1 + std::max(depth(node->left), depth(node->right));
    }

    TempDir temp_;
    std::string dir_ = temp_.path() + "/";
};

TEST_F(ReservedWords, ComparisonStopsAtTheStarAndTakesBytesAsSigned) {
    struct Case {
        const char* name;
        const char* word;
        int sign;  // -1, 0, 1
    };
    const Case cases[] = {
        {"while", "while", 0},
        {"get", "get*", 0},
        {"getchar", "get*", 0},
        {"ge", "get*", -1},
        {"integer", "int", 1},
        {"in", "int", -1},
        {"WM_SIZE", "WM_*", 0},
        {"WM_*", "WM_PAINT", -1},  // '*' in the name is ordinary
        {"Main", "main", -1},
        {"\xe9t\xe9", "a", -1},  // a high byte is negative
        {"", "", 0},
        {"", "*", 0},
    };
    for (const Case& c : cases) {
        int result = compare_word(c.name, c.word);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.name << " vs " << c.word;
    }
    // Past the end of the shorter text, bytes read as 0, so trailing NULs
    // change nothing and a high byte left over is still negative.
    using namespace std::string_view_literals;
    const struct {
        std::string_view name, word;
        int sign;
    } tails[] = {
        {"ab\0"sv, "ab"sv, 0},  {"ab"sv, "ab\0"sv, 0},    {"ab\0c"sv, "ab"sv, 1},
        {"ab"sv, "ab\0*"sv, 0}, {"ab\xe9"sv, "ab"sv, -1}, {"ab"sv, "ab\xe9"sv, 1},
        {"ab"sv, "ab*"sv, 0},   {"abc"sv, "ab\0*"sv, 1},
    };
    for (const auto& c : tails) {
        int result = compare_word(c.name, c.word);
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << testing::PrintToString(std::string(c.name)) << " vs "
            << testing::PrintToString(std::string(c.word));
    }
}

TEST_F(ReservedWords, StarWorksOnlyWhereTheSearchPassesIt) {
    add_all({"WM_PAINT", "WM_*"});
    EXPECT_TRUE(is_reserved("WM_CLOSE"));  // sorts before WM_PAINT: reaches WM_*
    EXPECT_FALSE(is_reserved("WM_SIZE"));  // sorts after it: never meets WM_*
    ASSERT_NE(reserved_words->left, nullptr);
    EXPECT_EQ(reserved_words->left->word, "WM_*");

    reset_reserved_words();
    add_all({"WM_*", "WM_PAINT"});
    EXPECT_EQ(reserved_words->left, nullptr);  // WM_PAINT equals WM_*: not added
    EXPECT_EQ(reserved_words->right, nullptr);
    EXPECT_TRUE(is_reserved("WM_SIZE"));
    EXPECT_TRUE(is_reserved("WM_CLOSE"));
    EXPECT_FALSE(is_reserved("WM"));
}

TEST_F(ReservedWords, TreeKeepsInsertionOrderAndIgnoresRepeats) {
    add_all({"m", "c", "x", "a", "c", "get*", "getchar", "int"});
    EXPECT_EQ(reserved_words->word, "m");
    EXPECT_EQ(reserved_words->left->word, "c");
    EXPECT_EQ(reserved_words->right->word, "x");
    EXPECT_EQ(reserved_words->left->left->word, "a");
    EXPECT_EQ(reserved_words->left->right->word, "get*");
    EXPECT_EQ(reserved_words->left->right->left, nullptr);  // getchar was matched by get*
    EXPECT_EQ(reserved_words->left->right->right->word, "int");
    EXPECT_TRUE(is_reserved("get"));
    EXPECT_TRUE(is_reserved("getc"));
    EXPECT_TRUE(is_reserved("int"));
    EXPECT_FALSE(is_reserved("integer"));
    EXPECT_FALSE(is_reserved("b"));
}

// The answer of a plain walk of the tree with compare_word.
bool walk_finds(std::string_view name) {
    const ReservedWordNode* node = reserved_words;
    while (node != nullptr) {
        const int order = compare_word(name, node->word);
        if (order == 0) return true;
        node = order < 0 ? node->left : node->right;
    }
    return false;
}

// Lookups are answered from a cache and the tree is searched by parts:
// every answer must stay the walk's, for names asked again and again while
// words are added, for names crowding each other out of the cache, and for
// names too long to be kept.
TEST_F(ReservedWords, AnswersStayTheTreesWhileWordsAreAdded) {
    // Names around the longest one an entry keeps, and far beyond it.
    const std::string q42(42, 'q'), q43(43, 'q'), long_name(60, 'k');
    std::vector<std::string> names = {
        "m",    "get",      "getchar", "ge",      "gets",   "WM_SIZE", "WM_",
        "WM",   "node",     "node_t",  "",        "ab",     "ab\xe9",  "n12",
        "n123", "n12_more", "zzz",     q42,       q43,      long_name, long_name + "x",
        "k",    "kk",       "a.b",     "p->next", "item_7", "item_70", std::string("ab\0", 3)};
    for (int i = 0; i < 70000; ++i) names.push_back("item_" + std::to_string(i));
    const std::vector<std::string> words = {
        "m",      "get*",    "WM_PAINT", "WM_*", "c", "x",  std::string("ab\0", 3),
        "n1",     "n12*",    "node",     "",     q42, "kk", long_name + "*",
        "ab\xe9", "item_7*", "p->next",  "zz"};
    auto check_all = [&](const std::string& when) {
        for (int round = 0; round < 2; ++round)
            for (const std::string& name : names)
                ASSERT_EQ(is_reserved(name), walk_finds(name))
                    << testing::PrintToString(name) << " " << when;
    };
    check_all("with no words");
    for (const std::string& word : words) {
        add_reserved_word(word);
        check_all("after adding " + testing::PrintToString(word));
    }
    EXPECT_TRUE(is_reserved("item_7123"));
    EXPECT_TRUE(is_reserved(long_name + "x"));
    EXPECT_TRUE(is_reserved(q42));
    EXPECT_FALSE(is_reserved("item_8"));
}

TEST_F(ReservedWords, WordFileLinesAreTakenExactly) {
    std::string long_line(100, 'q');
    std::string path = write_file("words.txt",
                                  "* a comment: while\n"
                                  "*\n"
                                  "while \n"
                                  "do\n"
                                  "\n" +
                                      long_line + "\n" + "last_without_line_end");
    ASSERT_TRUE(read_word_file(path));
    EXPECT_FALSE(is_reserved("while"));  // the stored word is "while "
    EXPECT_TRUE(is_reserved("while "));
    EXPECT_TRUE(is_reserved("do"));
    EXPECT_TRUE(is_reserved(""));  // the empty line
    EXPECT_FALSE(is_reserved("*"));
    EXPECT_FALSE(is_reserved("* a comment: while"));
    EXPECT_TRUE(is_reserved(long_line.substr(0, 80)));  // read 80 characters at a time
    EXPECT_TRUE(is_reserved(long_line.substr(80)));
    EXPECT_FALSE(is_reserved(long_line));
    EXPECT_TRUE(is_reserved("last_without_line_end"));
    EXPECT_FALSE(read_word_file(dir_ + "absent.txt"));
}

TEST_F(ReservedWords, DosLineEndsCountAsOne) {
    std::string exactly_79(79, 'w');
    ASSERT_TRUE(
        read_word_file(write_file("dos.txt", "*comment\r\nwhile\r\n" + exactly_79 + "\r\nend\r")));
    EXPECT_TRUE(is_reserved("while"));
    EXPECT_TRUE(is_reserved(exactly_79));
    EXPECT_FALSE(is_reserved(""));      // no empty word from a split line end
    EXPECT_TRUE(is_reserved("end\r"));  // a lone CR is no line end
}

TEST_F(ReservedWords, LoadFindsTheFileWhateverTheLetterCase) {
    write_file("RES_WORD.TXT", "upper\n");
    load_word_file(dir_, "res_word.txt");
    EXPECT_TRUE(is_reserved("upper"));
}

TEST_F(ReservedWords, MissingWordFileEndsTheRun) {
    EXPECT_EXIT(load_word_file(dir_, "win_res.txt"), testing::ExitedWithCode(0),
                "\n\aERROR: Can't find win_res.txt\n\\* \\* \\* \\* Terminating...\n");
}

// Every word of the delivered files is found, the '*' entries cover their
// families, the tree is balanced, and the names a program defines itself
// stay free.
TEST_F(ReservedWords, DeliveredWordFiles) {
    const std::string words_dir = PROJECT_SOURCE_DIR "/qorm/words/";
    std::vector<std::string> listed;
    for (const char* file : {"res_word.txt", "win_res.txt"}) {
        std::ifstream in(words_dir + file);
        std::vector<std::string> words;
        for (std::string line; std::getline(in, line);) {
            // A longer line would be read on as a further word.
            EXPECT_LE(line.size(), 79u) << file << ": " << line;
            if (line.empty() || line[0] != '*') words.push_back(line);
        }
        ASSERT_GT(words.size(), 100u) << file;
        ASSERT_TRUE(read_word_file(words_dir + file));
        listed.insert(listed.end(), words.begin(), words.end());
        if (std::string(file) == "res_word.txt") {
            // Alone, the file is a balanced tree.
            EXPECT_LE(depth(reserved_words),
                      static_cast<int>(std::ceil(std::log2(words.size() + 1))));
        }
    }
    EXPECT_LE(depth(reserved_words), 2 * static_cast<int>(std::ceil(std::log2(listed.size() + 1))));
    for (const std::string& word : listed) {
        std::string name = word.back() == '*' ? word.substr(0, word.size() - 1) + "Anything" : word;
        EXPECT_TRUE(is_reserved(name)) << name;
    }
    for (const char* name : {"while",         "_Static_assert",
                             "int",           "FILE",
                             "struct",        "class",
                             "define",        "include",
                             "pragma",        "ifdef",
                             "printf",        "size_t",
                             "NULL",          "__FILE__",
                             "atomic_int",    "thrd_create",
                             "WM_PAINT",      "WM_SIZE",
                             "HWND",          "CreateWindow",
                             "DefWindowProc", "WS_OVERLAPPEDWINDOW"})
        EXPECT_TRUE(is_reserved(name)) << name;
    for (const char* name :
         {"main", "WinMain", "MainWndProc", "integer", "line", "count", "node", "push", "eval"})
        EXPECT_FALSE(is_reserved(name)) << name;
}

}  // namespace
