// The function summary: origins, [NONE] cases, byte order of names.
#include "qorm/report/report_sections.h"
#include "tests/qorm/report/store_fixture.h"

namespace {

using FunctionSummaryTest = StoreTest;

TEST_F(FunctionSummaryTest, OriginsModulesAndOrder) {
    enter_module("MAIN.C");
    define("main", 7);
    call("helper", 8);
    end_body();
    enter_module("UTIL.C");
    declare_function("alpha", 3, 2);  // prototype only
    define("Zeta", 12, 11);
    end_body();
    const std::string column_header = "    Module       :   Origin   :  Function\n";
    EXPECT_EQ(capture(function_summary_section),
              title(function_summary_title) + column_header + light() +
                  "{UTIL.C      }   :    12      :   Zeta()  [void]\n"
                  "{UTIL.C      }   :   [NONE]   :   alpha()  [char]\n"
                  "{MAIN.C      }   :   [NONE]   :   helper()  [int]\n"
                  "{MAIN.C      }   :    7       :   main()  [int]\n" +
                  light() + "\f\n");
}

// With no rows between them, the rule under the column header and the closing rule stand back to
// back.
TEST_F(FunctionSummaryTest, EmptyStore) {
    EXPECT_EQ(capture(function_summary_section), title(function_summary_title) +
                                                     "    Module       :   Origin   :  Function\n" +
                                                     light() + light() + "\f\n");
}

}  // namespace
