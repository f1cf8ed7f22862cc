// The reference list: entries kept in order across the step from the room
// inside the list to allocated room and as that grows, and lists copied,
// moved and assigned at every such size.
#include "qorm/engine/reference_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

ReferenceList numbered(int count, int first) {
    ReferenceList list;
    for (int i = 0; i < count; ++i)
        list.push_back(LineRef{first + i, static_cast<std::int16_t>(i % 7 - 3)});
    return list;
}

void expect_numbered(const ReferenceList& list, int count, int first) {
    ASSERT_EQ(list.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(list.empty(), count == 0);
    int i = 0;
    for (const LineRef& ref : list) {
        EXPECT_EQ(ref.line, first + i) << i;
        EXPECT_EQ(ref.module_index, i % 7 - 3) << i;
        ++i;
    }
    if (count > 0) {
        EXPECT_EQ(list.back().line, first + count - 1);
    }
}

TEST(ReferenceList, KeepsItsEntriesWhenCopiedMovedAndAssigned) {
    for (const int count : {0, 1, 2, 3, 8, 9, 17, 1000}) {
        SCOPED_TRACE(count);
        ReferenceList list = numbered(count, 100);
        expect_numbered(list, count, 100);

        ReferenceList copy(list);
        list.push_back(LineRef{-1, 0});  // the copy has entries of its own
        expect_numbered(copy, count, 100);

        ReferenceList moved(std::move(copy));
        expect_numbered(moved, count, 100);
        EXPECT_TRUE(copy.empty());
        copy.push_back(LineRef{5, 1});  // a moved-from list is usable
        EXPECT_EQ(copy.back().line, 5);

        // Assignments over lists that are smaller and larger than the source.
        for (const int other : {0, 2, 3, 40}) {
            ReferenceList assigned = numbered(other, 7);
            assigned = moved;
            expect_numbered(assigned, count, 100);
            ReferenceList taken = numbered(other, 7);
            taken = std::move(assigned);
            expect_numbered(taken, count, 100);
        }
        moved = moved;  // onto itself
        expect_numbered(moved, count, 100);
    }
}

}  // namespace

namespace {

// A recorded line: the line, negative where the name is assigned; the
// number comes back whole either way, the most negative value included.
TEST(ReferenceList, RecordedLinesKeepTheirNumberAndTheAssignmentMark) {
    struct Row {
        std::int32_t line;
        bool assigned;
        std::int32_t recorded;
    };
    for (const Row& row : {Row{12, false, 12}, Row{12, true, -12}, Row{1, true, -1}}) {
        const std::int32_t recorded = reference_line(row.line, row.assigned);
        EXPECT_EQ(recorded, row.recorded) << row.line;
        EXPECT_EQ(is_assigned_line(recorded), row.assigned) << row.line;
        EXPECT_EQ(line_number_of(recorded), static_cast<std::uint32_t>(row.line)) << row.line;
    }
    EXPECT_TRUE(is_assigned_line(INT32_MIN));
    EXPECT_EQ(line_number_of(INT32_MIN), 2147483648u);
}

}  // namespace
