// The learning dialogue: keys, order of names, the word file.
#include "qorm/engine/word_learning.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/qorm/report/store_fixture.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// The learning dialogue is driven with scripted keys, and its screen text, its error text, its
// outcome and the word file it leaves are compared exactly. SetUp fills the store with one
// module's names, run() plays a string of keys through learn_words and requires an empty error
// stream, and the tests then read the word file back. Tests that expect error output, or that
// leave out the word file argument, call learn_words themselves.
const std::string introduction =
    "\nTo add a word to the reserved word file, press 'a'.\n"
    "To quit, press 'q'.\n"
    "To skip the word, press any other key.\n\n";

class WordLearningTest : public StoreTest {
  protected:
    void SetUp() override {
        // The base fixture has to be set up first, since the calls below build on it and an
        // override does not run it by itself.
        StoreTest::SetUp();
        // Functions Zeta, alpha, main; globals alpha, count.
        enter_module("A.C");
        define("main", 1);
        call("alpha", 2);
        call("Zeta", 3);
        end_body();
        global("count", 5, 1);
        global("alpha", 6, 1);
    }

    // Runs the dialogue with the keys as input; returns what it wrote.
    std::string run(const std::string& keys, const fs::path& word_file, LearningOutcome expected) {
        // The stream ends after the last key, so a string shorter than the list of names also
        // tests end of input. It reads the caller's bytes in place, and the mode "r" is what makes
        // the const_cast harmless.
        std::FILE* in = fmemopen(const_cast<char*>(keys.data()), keys.size(), "r");
        std::string err_text;
        std::string text = capture([&](std::FILE* out) {
            // The two captures are nested so that both streams are open during the one call.
            err_text = capture([&](std::FILE* err) {
                EXPECT_EQ(learn_words(in, out, err, word_file.c_str()), expected);
            });
        });
        std::fclose(in);
        EXPECT_EQ(err_text, "");
        return text;
    }

    // Declared before directory_, whose initializer reads it: members are initialized in order of
    // declaration.
    TempDir temp_{"qorm_learn"};
    fs::path directory_ = temp_.path();
};

TEST_F(WordLearningTest, FunctionsThenGlobalsInByteOrder) {
    fs::path words = directory_ / "res_word.txt";
    // One key for each name: A and a add Zeta and main, x and m skip alpha both times. Zeta comes
    // first because 'Z' (0x5A) sorts before 'a' (0x61).
    std::string text = run("AxamQ", words, LearningOutcome::quit);
    // alpha is both a function and a global and is offered twice; Q ends the
    // dialogue before count.
    EXPECT_EQ(text, introduction + "\nZeta?A\nalpha?x\nmain?a\nalpha?m\ncount?Q");
    EXPECT_EQ(read_file(words), "Zeta\nmain\n");
}

TEST_F(WordLearningTest, EndOfInputQuitsAndAllOfferedCompletes) {
    fs::path words = directory_ / "res_word.txt";
    // The single key answers Zeta; the input ends at alpha, which counts as quitting and keeps the
    // word already added.
    EXPECT_EQ(run("a", words, LearningOutcome::quit), introduction + "\nZeta?a\nalpha?");
    EXPECT_EQ(read_file(words), "Zeta\n");
    // A later run appends behind the earlier words.
    EXPECT_EQ(run("xxxxa", words, LearningOutcome::all_offered),
              introduction + "\nZeta?x\nalpha?x\nmain?x\nalpha?x\ncount?a");
    EXPECT_EQ(read_file(words), "Zeta\ncount\n");
}

TEST_F(WordLearningTest, FreshFileInTheCurrentDirectory) {
    fs::path saved = fs::current_path();
    fs::create_directory(directory_ / "elsewhere");
    // The current directory belongs to the whole process, so it is put back before the result is
    // read through the absolute path.
    fs::current_path(directory_ / "elsewhere");
    // The length 2 leaves out the literal's closing NUL, which would otherwise count as a key.
    std::FILE* in = fmemopen(const_cast<char*>("aq"), 2, "r");
    std::string text = capture(
        [&](std::FILE* out) { EXPECT_EQ(learn_words(in, out, stderr), LearningOutcome::quit); });
    std::fclose(in);
    fs::current_path(saved);
    EXPECT_EQ(read_file(directory_ / "elsewhere" / "res_word.txt"), "Zeta\n");
}

TEST_F(WordLearningTest, WordFileInCapitalsIsTheOneAppendedTo) {
    // As the installer leaves it: the delivered words under a capital name.
    std::ofstream(directory_ / "RES_WORD.TXT") << "while\n";
    // The path asked for is in small letters, yet the word must land in the existing file and no
    // second file may appear.
    run("a", directory_ / "res_word.txt", LearningOutcome::quit);
    EXPECT_EQ(read_file(directory_ / "RES_WORD.TXT"), "while\nZeta\n");
    EXPECT_FALSE(fs::exists(directory_ / "res_word.txt"));
}

TEST_F(WordLearningTest, FileThatCannotBeOpened) {
    std::FILE* in = fmemopen(const_cast<char*>("a"), 1, "r");
    std::string out_text;
    std::string err_text = capture([&](std::FILE* err) {
        out_text = capture([&](std::FILE* out) {
            // A directory cannot be opened for appending, so its path provokes the failure. The
            // introduction must not have been written by then.
            EXPECT_EQ(learn_words(in, out, err, directory_.c_str()), LearningOutcome::open_failed);
        });
    });
    std::fclose(in);
    EXPECT_EQ(out_text, "");
    EXPECT_EQ(err_text, "\n* * * Can't open RES_WORD.TXT\n* * * Terminating...\n");
}

TEST_F(WordLearningTest, WordThatCannotBeWritten) {
    // /dev/full can be opened, but what is written to it fails for lack of space, which separates
    // a write error from an open error.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
    std::FILE* in = fmemopen(const_cast<char*>("xa"), 2, "r");
    std::string out_text;
    std::string err_text = capture([&](std::FILE* err) {
        out_text = capture([&](std::FILE* out) {
            EXPECT_EQ(learn_words(in, out, err, "/dev/full"), LearningOutcome::write_failed);
        });
    });
    std::fclose(in);
    // Skipping Zeta writes nothing, so the error appears only with alpha, the first word added.
    EXPECT_EQ(out_text, introduction + "\nZeta?x\nalpha?a");
    EXPECT_EQ(err_text, "\n\a* * * File write error.\n* * * Terminating...\n");
}

}  // namespace
