// The lines of the source file summary.
#include "qorm/report/source_summary.h"

#include <gtest/gtest.h>

#include "qorm/engine/report_settings.h"
#include "qorm/report/framing.h"
#include "tests/qorm/report/capture.h"

namespace {

// Writes the title, two module lines and the end of the source file summary into one capture and
// compares the whole text. The print stamp is fixed first, and the expected page header is
// captured under the same settings. Module times bring their own newline, and a long module name
// is neither cut nor padded before the two tabs.
TEST(SourceSummaryTest, TitleModuleAndEndLines) {
    report_settings = ReportSettings{};
    report_settings.print_stamp = "Tue Dec 22 01:02:03 2026\n";
    std::string text = capture([](std::FILE* f) {
        source_summary_title(f);
        source_summary_module_line(f, 1, "A.C", "Mon Dec 21 10:00:00 2026\n");
        source_summary_module_line(f, 2, "a_rather_long_name.c", "Mon Dec 21 10:00:01 2026\n");
        source_summary_end(f);
    });
    std::string header = capture([](std::FILE* f) { page_header(f); });
    EXPECT_EQ(text,
              header + std::string(22, ' ') + "S O U R C E  F I L E  S U M M A R Y\n" +
                  std::string(78, '=') + "\n" +
                  "Module 1: A.C\t\tLast modified on: Mon Dec 21 10:00:00 2026\n"
                  "Module 2: a_rather_long_name.c\t\tLast modified on: Mon Dec 21 10:00:01 2026\n"
                  "\f\n");
    // The settings are global and this test has no fixture to restore them, so the fixed stamp
    // would otherwise stay for later tests.
    report_settings = ReportSettings{};
}

}  // namespace
