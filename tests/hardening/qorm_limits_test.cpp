// qorm at the limits of its input: one line of 10 MB, 200,000 functions in
// name order, headers nested 200 deep, two headers that include each other
// and a command file naming 100,000 files. Each run must end normally with
// the right report or message, and a run over an input must take no more
// than about twice the time and memory of the run over its half: the ratio
// allows for noise, while work that grows with the square of the input
// doubles it again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/hardening/child_run.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

constexpr double growth_limit = 3.0;

class QormLimits : public ::testing::Test {
  protected:
    std::string make_dir(const std::string& name) const {
        fs::create_directories(root + "/" + name);
        return root + "/" + name;
    }

    static ChildRun qorm(const std::string& directory, const std::vector<std::string>& args) {
        std::vector<std::string> argv = {std::string(PROJECT_BINARY_DIR) + "/bin/qorm"};
        argv.insert(argv.end(), args.begin(), args.end());
        ChildOptions options;
        options.directory = directory;
        options.env = {"TZ=UTC", "QORM_FIXED_TIME=0"};
        return run_child(argv, options);
    }

    // The run over the whole input and over its half: both end normally,
    // and neither time nor memory grows faster than the input. On a busy
    // machine one measurement can be slowed by others; a ratio over the
    // limit is measured again, and the fastest of each size counts.
    static void expect_linear(const std::function<ChildRun(int)>& run_at, int size) {
        double half_seconds = 0;
        double whole_seconds = 0;
        for (int round = 0; round < 3; ++round) {
            ChildRun half = run_at(size / 2);
            // Its report is checked; it must not count towards the next peak.
            half.output = std::string();
            half.errors = std::string();
            const ChildRun whole = run_at(size);
            EXPECT_FALSE(half.timed_out);
            EXPECT_FALSE(whole.timed_out);
            EXPECT_EQ(half.status, 0) << half.errors.substr(0, 300);
            EXPECT_EQ(whole.status, 0) << whole.errors.substr(0, 300);
            if (round == 0) {
                EXPECT_LT(static_cast<double>(whole.peak_kilobytes) / half.peak_kilobytes,
                          growth_limit)
                    << whole.peak_kilobytes << " KB against " << half.peak_kilobytes << " KB";
            }
            half_seconds = round == 0 ? measured_seconds(half)
                                      : std::min(half_seconds, measured_seconds(half));
            whole_seconds = round == 0 ? measured_seconds(whole)
                                       : std::min(whole_seconds, measured_seconds(whole));
            if (whole_seconds / half_seconds < growth_limit || ::testing::Test::HasFailure()) break;
        }
        EXPECT_LT(whole_seconds / half_seconds, growth_limit)
            << whole_seconds << " s against " << half_seconds << " s for the half";
    }

    TempDir temp{"qorm-limits"};
    std::string root = temp.path();
};

// A function body whose middle line is `bytes` long: the line is read in
// pieces of 508 characters, each numbered as a line of its own, so the
// global declared after it stands that many lines further down.
TEST_F(QormLimits, OneLineOfTenMegabytes) {
    const int megabytes = sanitized_build() ? 4 : 10;
    auto run_at = [&](int size) {
        const std::string statement = "a = b + c; ";
        const std::size_t length =
            static_cast<std::size_t>(size) * 1024 * 1024 / statement.size() * statement.size();
        const std::string directory = make_dir("line" + std::to_string(size));
        {
            std::ofstream out(directory + "/long.c", std::ios::binary);
            out << "void f(void)\n{\n";
            for (std::size_t at = 0; at < length; at += statement.size()) out << statement;
            out << "\n}\nint after;\n";
        }
        ChildRun run = qorm(directory, {"long.c"});
        const std::size_t pieces = (length + 1 + 507) / 508;
        const std::string after =
            "after [int]     \n        {long.c      }   " + std::to_string(4 + pieces) + " ";
        EXPECT_NE(run.output.find(after), std::string::npos) << "no " << after;
        EXPECT_NE(run.output.find("{long.c      }   :    1       :   f()  [void]"),
                  std::string::npos);
        return run;
    };
    expect_linear(run_at, megabytes);
}

// Names in sorted order are the worst case of an unbalanced name tree.
TEST_F(QormLimits, TwoHundredThousandFunctionsInNameOrder) {
    const int functions = sanitized_build() ? 40000 : 200000;
    auto run_at = [&](int count) {
        const std::string directory = make_dir("sorted" + std::to_string(count));
        {
            std::ofstream out(directory + "/sorted.c", std::ios::binary);
            char line[96];
            for (int i = 0; i < count; ++i) {
                std::snprintf(line, sizeof line, "int f%06d(int a)\n{\n    return a + %d;\n}\n", i,
                              i);
                out << line;
            }
        }
        ChildRun run = qorm(directory, {"-s", "sorted.c"});
        char last[32];
        std::snprintf(last, sizeof last, "f%06d()  [int]", count - 1);
        EXPECT_NE(run.output.find("f000000()  [int]"), std::string::npos);
        EXPECT_NE(run.output.find(last), std::string::npos) << "no " << last;
        return run;
    };
    expect_linear(run_at, functions);
}

// h1.h includes h2.h and so on: every header is listed, indented two
// blanks a level, and its functions are in the report.
TEST_F(QormLimits, IncludesNestedTwoHundredDeep) {
    auto run_at = [&](int depth) {
        const std::string directory = make_dir("nest" + std::to_string(depth));
        write_file(directory + "/main.c",
                   "#include \"h1.h\"\nint main(void)\n{\n    return f1();\n}\n");
        for (int level = 1; level <= depth; ++level) {
            std::string text;
            if (level < depth) text += "#include \"h" + std::to_string(level + 1) + ".h\"\n";
            // Enough text a level for the scan to be measurable.
            for (int i = 0; i < 400; ++i)
                text += "int p" + std::to_string(level) + "_" + std::to_string(i) + "(int);\n";
            text += "int f" + std::to_string(level) + "(void)\n{\n    return 0;\n}\n";
            write_file(directory + "/h" + std::to_string(level) + ".h", text);
        }
        ChildRun run = qorm(directory, {"-s", "main.c"});
        int headers = 0;
        for (std::size_t at = 0; (at = run.output.find("Header: h", at)) != std::string::npos; ++at)
            ++headers;
        EXPECT_EQ(headers, depth);
        const std::string deepest =
            "\n" + std::string(2 * depth, ' ') + "Header: h" + std::to_string(depth) + ".h\n";
        EXPECT_NE(run.output.find(deepest), std::string::npos);
        EXPECT_NE(run.output.find("f" + std::to_string(depth) + "()  [int]"), std::string::npos);
        return run;
    };
    expect_linear(run_at, 200);
}

// a.h includes b.h, which includes a.h again: each is scanned once.
TEST_F(QormLimits, AHeaderIncludingItselfThroughAnother) {
    const std::string directory = make_dir("cycle");
    write_file(directory + "/main.c", "#include \"a.h\"\nint main(void)\n{\n    return fa();\n}\n");
    write_file(directory + "/a.h", "#include \"b.h\"\nint fa(void)\n{\n    return fb();\n}\n");
    write_file(directory + "/b.h", "#include \"a.h\"\nint fb(void)\n{\n    return 0;\n}\n");
    const ChildRun run = qorm(directory, {"main.c"});
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("Module 1: main.c\t\tLast modified on: "), std::string::npos);
    EXPECT_NE(run.output.find("\n  Header: a.h\n    Header: b.h\n"), std::string::npos)
        << run.output.substr(0, 600);
    int headers = 0;
    for (std::size_t at = 0; (at = run.output.find("Header: ", at)) != std::string::npos; ++at)
        ++headers;
    EXPECT_EQ(headers, 2);
    EXPECT_NE(run.output.find("fb()  [int]"), std::string::npos);
}

// The argument list holds 200 items: the command file fills it and the
// rest is refused with the four lines, however long the file is.
TEST_F(QormLimits, ACommandFileNamingOneHundredThousandFiles) {
    auto run_at = [&](int count) {
        const std::string directory = make_dir("command" + std::to_string(count));
        {
            std::ofstream out(directory + "/list.txt", std::ios::binary);
            char line[32];
            for (int i = 0; i < count; ++i) {
                std::snprintf(line, sizeof line, "m%06d.c\n", i);
                out << line;
            }
        }
        write_file(directory + "/m000000.c", "int main(void)\n{\n    return 0;\n}\n");
        ChildRun run = qorm(directory, {"-s", "-c", "list.txt"});
        // -s, -c and list.txt are items 1 to 3; the file gives the other 197.
        EXPECT_NE(run.output.find("\nThe command file: list.txt\n"
                                  "has exceeded the the maximum item number of: 200\n"
                                  "The command file's command file list will be truncated.\n"
                                  "The last command loaded was: m000196.c\n\n"),
                  std::string::npos)
            << run.output.substr(0, 400);
        EXPECT_NE(run.output.find("Module 1: m000000.c"), std::string::npos);
        EXPECT_NE(run.errors.find("Can't find: m000196.c"), std::string::npos);
        EXPECT_EQ(run.errors.find("Can't find: m000197.c"), std::string::npos);
        return run;
    };
    expect_linear(run_at, 100000);
}

}  // namespace
