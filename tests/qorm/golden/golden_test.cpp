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
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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

std::vector<std::string> read_lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct RunResult {
    bool finished = false;
    int status = -1;
};

// Runs program with args in directory, stdin from keys, stdout and stderr to
// files; gives up after a minute so that a hang fails instead of stalling.
RunResult run_program(const fs::path& program, const std::vector<std::string>& args,
                      const fs::path& directory, const fs::path& keys, const fs::path& out,
                      const fs::path& err) {
    pid_t child = fork();
    if (child == 0) {
        if (chdir(directory.c_str()) != 0) _exit(126);
        int in_fd = open(keys.c_str(), O_RDONLY);
        int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(126);
        dup2(in_fd, 0);
        dup2(out_fd, 1);
        dup2(err_fd, 2);
        setenv("QORM_FIXED_TIME", std::to_string(print_time).c_str(), 1);
        setenv("TZ", "UTC", 1);
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copies = args;
        for (std::string& arg : copies) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(name.c_str(), argv.data());
        _exit(127);
    }
    RunResult result;
    if (child < 0) return result;
    for (int waited = 0; waited < 6000; ++waited) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            result.finished = true;
            result.status = status;
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return result;
}

class GoldenReport : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReport, MatchesExpectedReport) {
    const fs::path program = fs::path(PROJECT_BINARY_DIR) / "bin" / "qorm";
    ASSERT_TRUE(fs::exists(program)) << program << " is not built";
    const fs::path fixture = fixture_root() / GetParam();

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

    fs::path keys = fixture / "keys";
    if (!fs::exists(keys)) keys = "/dev/null";
    RunResult result = run_program(copy, read_lines(fixture / "args"), run_dir, keys,
                                   work / "stdout", work / "stderr");
    ASSERT_TRUE(result.finished) << "qorm did not end within a minute";
    EXPECT_TRUE(WIFEXITED(result.status) && WEXITSTATUS(result.status) == 0)
        << "status " << result.status;
    EXPECT_EQ(read_file(work / "stdout"), read_file(fixture / "expected.txt"));
    const fs::path expected_err = fixture / "expected_err.txt";
    EXPECT_EQ(read_file(work / "stderr"), fs::exists(expected_err) ? read_file(expected_err) : "");
    const fs::path expected_words = fixture / "expected_words.txt";
    if (fs::exists(expected_words)) {
        EXPECT_EQ(read_file(run_dir / "res_word.txt"), read_file(expected_words));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenReport, ::testing::ValuesIn(fixture_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
