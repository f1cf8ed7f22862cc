// Runs the qorm program over each fixture of this directory and compares its
// output with the expected report. A fixture is a directory holding:
//   args          the command-line arguments, one a line
//   input/        the source files, res_word.txt and (for -m) win_res.txt
//   expected.txt  the whole standard output
//   expected_err.txt     (optional) the whole standard error, else empty
//   keys          (optional) standard input, else empty
//   expected_words.txt   (optional) res_word.txt of the run directory after
//                 the run
// The program is copied into a temporary copy of input/, so that it reads
// the fixture's own word files (it looks beside itself) and the report does
// not change with the delivered word lists. Every input file gets the same
// modification time and QORM_FIXED_TIME fixes the print stamp; TZ is UTC.
// Each fixture runs as its args say, and again at one and at several
// threads (--threads= in front of its arguments): the report must be the
// same byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Fri Dec 25 01:02:03 2026 and, for the print stamp, a day later.
constexpr long long fixture_mtime = 1798160523;
constexpr long long print_time = fixture_mtime + 86400;

fs::path fixture_root() {
    return fs::path(PROJECT_SOURCE_DIR) / "tests" / "qorm" / "golden";
}

std::vector<std::string> fixture_names() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fixture_root()))
        if (entry.is_directory() && fs::exists(entry.path() / "args"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The fixture, and the --threads argument put in front of its own ("" for
// none).
using GoldenCase = std::tuple<std::string, std::string>;

class GoldenReport : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenReport, MatchesExpectedReport) {
    const auto& [name, threads] = GetParam();
    const fs::path program = fs::path(PROJECT_BINARY_DIR) / "bin" / "qorm";
    ASSERT_TRUE(fs::exists(program)) << program << " is not built";
    const fs::path fixture = fixture_root() / name;

    const TempDir temp("qorm_golden");
    const fs::path work = temp.path();
    const fs::path run_dir = work / "run";
    fs::copy(fixture / "input", run_dir, fs::copy_options::recursive);
    const auto mtime = std::chrono::file_clock::from_sys(
        std::chrono::sys_seconds{std::chrono::seconds{fixture_mtime}});
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(run_dir))
        if (entry.is_regular_file()) fs::last_write_time(entry.path(), mtime);
    const fs::path copy = run_dir / "qorm";
    fs::copy_file(program, copy);

    // Standard input from the keys, if any; a minute at most, so that a
    // hang fails instead of stalling.
    ChildOptions options;
    options.directory = run_dir.string();
    options.env = {"QORM_FIXED_TIME=" + std::to_string(print_time), "TZ=UTC"};
    options.inherit_env = true;
    options.input = read_file(fixture / "keys");
    options.wall_limit_seconds = 60;
    std::vector<std::string> argv = {copy.string()};
    if (!threads.empty()) argv.push_back(threads);
    for (const std::string& arg : read_lines(fixture / "args")) argv.push_back(arg);
    const ChildRun result = run_child(argv, options);
    ASSERT_FALSE(result.timed_out) << "qorm did not end within a minute";
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, read_file(fixture / "expected.txt"));
    const fs::path expected_err = fixture / "expected_err.txt";
    EXPECT_EQ(result.errors, fs::exists(expected_err) ? read_file(expected_err) : "");
    const fs::path expected_words = fixture / "expected_words.txt";
    if (fs::exists(expected_words)) {
        EXPECT_EQ(read_file(run_dir / "res_word.txt"), read_file(expected_words));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenReport,
                         ::testing::Combine(::testing::ValuesIn(fixture_names()),
                                            ::testing::Values("", "--threads=1", "--threads=4")),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             std::string threads = std::get<1>(info.param);
                             threads = threads.empty() ? "" : "_threads" + threads.substr(10);
                             return std::get<0>(info.param) + threads;
                         });

}  // namespace
