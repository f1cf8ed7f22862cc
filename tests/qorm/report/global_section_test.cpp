// The global variables section: module groups, wrapping and case order.
#include "qorm/report/report_sections.h"
#include "tests/qorm/report/store_fixture.h"

namespace {

using GlobalSectionTest = StoreTest;

// Variables follow byte order of their names, but the references of one variable keep the order in
// which they were recorded. Unlike in the function summary, type 0 prints as [unknown] here.
TEST_F(GlobalSectionTest, GroupsByModuleInRecordedOrder) {
    enter_module("A.C");
    global("count", 3, 1);
    global("Zeta", 4, 2);
    global("alpha", 5, 0);
    enter_module("B.C");
    // A negative line marks an assignment: -10 prints as *10, the star taking the place of the
    // leading blank.
    global("count", -10, 1);
    global("alpha", 6, 0);
    current_module = 1;  // back in A.C
    global("alpha", 9, 0);
    EXPECT_EQ(capture(global_variables_section),
              title(global_variables_title) +
                  "     Zeta [char]     \n        {A.C         }   4     \n"
                  "     alpha [unknown]     \n        {A.C         }   5     "
                  "\n        {B.C         }   6     \n        {A.C         }   9     \n"
                  "     count [int]     \n        {A.C         }   3     "
                  "\n        {B.C         }  *10    \n" +
                  light() + "\f\n");
}

TEST_F(GlobalSectionTest, TwentyReferencesFillThreeLines) {
    enter_module("A.C");
    for (int line = 1; line <= 20; ++line) global("big", line, 1);
    std::string entries[20];
    for (int i = 0; i < 20; ++i) {
        // One blank, six columns for the number and the terminating NUL fill the eight bytes
        // exactly.
        char text[8];
        std::snprintf(text, sizeof text, " %-6d", i + 1);
        entries[i] = text;
    }
    auto run = [&](int from, int to) {
        std::string text;
        for (int i = from; i < to; ++i) text += entries[i];
        return text;
    };
    // Continuation lines are indented by the width of the module prefix: 8 blanks, 14 for the
    // braced name and 2 more make 24. Seven entries of 7 columns then end at column 73.
    const std::string wrap = "\n" + std::string(24, ' ');
    EXPECT_EQ(capture(global_variables_section),
              title(global_variables_title) + "     big [int]     \n        {A.C         }  " +
                  run(0, 7) + wrap + run(7, 14) + wrap + run(14, 20) + "\n" + light() + "\f\n");
}

TEST_F(GlobalSectionTest, EmptyTree) {
    EXPECT_EQ(capture(global_variables_section), title(global_variables_title) + light() + "\f\n");
}

}  // namespace
