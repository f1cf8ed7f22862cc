// The qorm that the installer puts on drive C is the qorm of this build: run
// from where it was installed over the bundled example, it finds its word
// files beside it and writes the same report.
#include <gtest/gtest.h>
#include <utime.h>

#include <filesystem>
#include <string>

#include "tests/e2e/install_run.h"

namespace fs = std::filesystem;

namespace {

// Both runs see the same clock and the same modification times.
constexpr const char* print_time = "1798160523";
constexpr time_t source_time = 1767323045;

CommandResult report_of(const std::string& program, const std::string& sources) {
    return run_command("cd " + shell_quoted(sources) + " && env -i TZ=UTC QORM_FIXED_TIME=" +
                       print_time + " " + shell_quoted(program) + " '*.c' </dev/null 2>/dev/null");
}

TEST(InstalledQorm, GivesTheSameReportAsTheBuiltOne) {
    Machine machine;
    ASSERT_TRUE(machine.ready());
    write_file(machine.drive_c() + "/CONFIG.SYS", "FILES=20\r\n");
    const InstallRun run =
        machine.install("<Enter><Enter><Enter><Enter><Enter><Enter><Enter>n<Esc>");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string installed = machine.drive_c() + "/QORM/QORM32.EXE";
    ASSERT_TRUE(fs::exists(installed));

    const std::string sources = machine.root() + "/example";
    fs::create_directory(sources);
    int copied = 0;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(std::string(PROJECT_SOURCE_DIR) + "/example")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".c" && extension != ".h") continue;
        const std::string copy = sources + "/" + entry.path().filename().string();
        fs::copy_file(entry.path(), copy);
        const utimbuf times{source_time, source_time};
        ASSERT_EQ(utime(copy.c_str(), &times), 0);
        ++copied;
    }
    ASSERT_GT(copied, 1);

    const CommandResult expected =
        report_of(std::string(PROJECT_BINARY_DIR) + "/bin/qorm", sources);
    const CommandResult actual = report_of(installed, sources);
    ASSERT_EQ(expected.status, 0);
    EXPECT_EQ(actual.status, 0);
    // A report that mentions the example's functions, not a usage text.
    ASSERT_NE(expected.output.find("F U N C T I O N  S U M M A R Y"), std::string::npos)
        << expected.output;
    EXPECT_NE(expected.output.find("main"), std::string::npos);
    EXPECT_EQ(actual.output, expected.output);
}

}  // namespace
