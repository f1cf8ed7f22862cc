// A detail block read from memory: the parts in their order, names whole,
// numbers of the writer's own and others, and a block cut short read to its
// end as line ends.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "qorm/report/block_cursor.h"

namespace {

TEST(BlockCursor, ReadsThePartsOfABlockInOrder) {
    // Callees, parameters, one local with its lines (an assignment on 12),
    // the globals' mark and a global.
    const std::string block = " add 1 sub 2\n x 1\n total 3 10 -12 14\n\v p->next 0 11\n\n";
    BlockCursor cursor(block);
    cursor.skip_line();
    EXPECT_EQ(cursor.next_char(), ' ');
    EXPECT_EQ(cursor.word(), "x");
    EXPECT_EQ(cursor.number(), 1);
    EXPECT_EQ(cursor.next_char(), '\n');
    EXPECT_EQ(cursor.next_char(), ' ');
    EXPECT_EQ(cursor.word(), "total");
    EXPECT_EQ(cursor.number(), 3);
    std::vector<long> lines;
    cursor.numbers(lines);
    EXPECT_EQ(lines, (std::vector<long>{10, -12, 14}));
    EXPECT_EQ(cursor.next_char(), '\v');
    EXPECT_EQ(cursor.word(), "p->next");
    EXPECT_EQ(cursor.number(), 0);
    cursor.numbers(lines);
    EXPECT_EQ(lines, (std::vector<long>{11}));
    EXPECT_EQ(cursor.next_char(), '\n');
    // Past the end, every read is a line end and nothing more.
    EXPECT_EQ(cursor.next_char(), '\n');
    EXPECT_EQ(cursor.word(), "");
    EXPECT_EQ(cursor.number(), 0);
    cursor.numbers(lines);
    EXPECT_TRUE(lines.empty());
}

struct NumberCase {
    std::string_view text;
    long value;
    std::string_view after;  // what the next word is
};

TEST(BlockCursor, ReadsNumbersAsStrtolWould) {
    const NumberCase cases[] = {
        {" 42 x", 42, "x"},
        {" -7 x", -7, "x"},
        {"   5 x", 5, "x"},
        // A tab is structure, not a blank: no word begins at it.
        {" 5\tx", 5, ""},
        {" 2147483647 x", 2147483647, "x"},
        // Not of the writer's own: a sign, more digits than it writes, a
        // word that only begins with digits, no digits at all.
        {" +9 x", 9, "x"},
        {" 12345678901 x", 12345678901, "x"},
        {" 12ab x", 12, "x"},
        {" ab x", 0, "x"},
        {" 8", 8, ""},
    };
    for (const NumberCase& c : cases) {
        BlockCursor cursor(c.text);
        EXPECT_EQ(cursor.number(), c.value) << c.text;
        EXPECT_EQ(cursor.word(), c.after) << c.text;
    }
}

}  // namespace
