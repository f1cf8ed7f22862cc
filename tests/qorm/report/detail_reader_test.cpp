// Reading detail blocks back while the file still grows: blocks appended
// after a first read are found, long names come back whole, and a position
// past the end or a closed file reads as line ends.
#include "qorm/report/detail_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "qorm/engine/detail_file.h"

namespace {

class DetailReaderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(open_detail_file()); }
    void TearDown() override { close_detail_file(); }
};

TEST_F(DetailReaderTest, BlocksAppendedAfterAReadAreReadToo) {
    const long first = append_detail_block(" alpha 1 beta 2\n\t\n\t\n\n");
    EXPECT_EQ(read_callee_line(first), (std::vector<std::string>{"alpha", "beta"}));

    const std::string long_name(5000, 'n');
    const long second = append_detail_block(" " + long_name + " 3\n x 7\n\t\n\n");
    EXPECT_EQ(read_callee_line(second), std::vector<std::string>{long_name});
    // The reader stands on the parameters now.
    EXPECT_EQ(read_detail_word(), "x");
    EXPECT_EQ(read_detail_number(), 7);
    EXPECT_EQ(next_detail_char(), '\n');

    // The earlier block is still where it was.
    EXPECT_EQ(read_callee_line(first), (std::vector<std::string>{"alpha", "beta"}));
}

TEST_F(DetailReaderTest, NumbersAndWordsAsWritten) {
    const long at = append_detail_block(" count 1 -12 14 2147483647\n");
    ASSERT_TRUE(seek_detail_block(at));
    EXPECT_EQ(read_detail_view(), "count");
    EXPECT_EQ(read_detail_number(), 1);
    EXPECT_EQ(read_detail_number(), -12);
    EXPECT_EQ(read_detail_number(), 14);
    EXPECT_EQ(read_detail_number(), 2147483647);
    EXPECT_EQ(peek_detail_char(), '\n');
}

// A line's numbers read in one go are the numbers read one by one,
// words that are not the writer's numbers included, and the reader stands
// after the line end.
TEST_F(DetailReaderTest, NumbersOfALineInOneGo) {
    const long at = append_detail_block(" v 1 -12  14 12abc x -0 2147483647\n next 3");
    std::vector<long> numbers{99};
    ASSERT_TRUE(seek_detail_block(at));
    EXPECT_EQ(read_detail_view(), "v");
    read_detail_numbers(numbers);
    EXPECT_EQ(numbers, (std::vector<long>{1, -12, 14, 12, 0, 0, 2147483647}));
    EXPECT_EQ(read_detail_view(), "next");

    // A line cut short by the end of the file ends there.
    read_detail_numbers(numbers);
    EXPECT_EQ(numbers, std::vector<long>{3});
    read_detail_numbers(numbers);
    EXPECT_TRUE(numbers.empty());
}

// A word ends at the first blank or line end whatever its length, and
// control bytes that are neither, '!' and high bytes are part of it.
TEST_F(DetailReaderTest, WordsEndAtBlanksAndLineEndsOnly) {
    std::string text;
    std::vector<std::string> words;
    const std::string ends = std::string(" \t\n\v\f\r");
    const std::string odd = std::string("\x01\x1f!\x7f\x80\xff", 6);
    for (std::size_t length = 1; length <= 19; ++length) {
        std::string word;
        for (std::size_t i = 0; i < length; ++i)
            word += i % 5 == 3 ? odd[(length + i) % odd.size()] : static_cast<char>('a' + i);
        words.push_back(word);
        text += word + ends[length % ends.size()];
    }
    words.push_back("last_word_at_the_end_of_the_file");
    text += words.back();
    ASSERT_TRUE(seek_detail_block(append_detail_block(text)));
    for (const std::string& word : words) {
        EXPECT_EQ(read_detail_view(), word);
        // What ended the word is left for the caller.
        const int c = next_detail_char();
        if (&word != &words.back()) {
            EXPECT_NE(ends.find(static_cast<char>(c)), std::string::npos);
        }
    }
    EXPECT_EQ(read_detail_view(), "");
}

TEST_F(DetailReaderTest, PastTheEndAnEmptyFileAndAClosedFileReadAsLineEnds) {
    // Nothing written yet: the file is empty.
    ASSERT_TRUE(seek_detail_block(0));
    EXPECT_EQ(next_detail_char(), '\n');
    EXPECT_TRUE(read_callee_line(0).empty());

    append_detail_block(" f 1\n");
    ASSERT_TRUE(seek_detail_block(1000));
    EXPECT_EQ(next_detail_char(), '\n');
    EXPECT_EQ(read_detail_view(), "");

    close_detail_file();
    EXPECT_FALSE(seek_detail_block(0));
    EXPECT_EQ(next_detail_char(), '\n');
    EXPECT_TRUE(read_callee_line(0).empty());
}

}  // namespace
