// --files-from: patterns one a line from a file or standard input, without
// the 200-argument limit, after those of the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/qorm/app/qorm_run.h"

namespace {

class FilesFrom : public testing::Test {
  protected:
    // n modules m0.c ... each defining a function of its own.
    void make_modules(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(write_file(dir_.file("m" + std::to_string(i) + ".c"),
                                   "int f" + std::to_string(i) + "() { return 0; }\n"));
    }
    // The "Module n: name" lines of a report.
    static std::vector<std::string> module_lines(const std::string& report) {
        std::vector<std::string> lines;
        for (const std::string& line : lines_of(report))
            if (line.starts_with("Module ")) lines.push_back(line.substr(0, line.find('\t')));
        return lines;
    }
    TempDir dir_;
};

TEST_F(FilesFrom, StandardInputListsMoreThanTwoHundredModules) {
    make_modules(250);
    std::string list;
    for (int i = 0; i < 250; ++i) list += "m" + std::to_string(i) + ".c\n";
    ChildOptions options;
    options.input = list;
    const ChildRun run = run_qorm_in(dir_.path(), {"-s", "--files-from=-"}, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const std::vector<std::string> modules = module_lines(run.output);
    ASSERT_EQ(modules.size(), 250u);
    EXPECT_EQ(modules.front(), "Module 1: m0.c");
    EXPECT_EQ(modules.back(), "Module 250: m249.c");
    EXPECT_NE(run.output.find("f249()"), std::string::npos);
}

TEST_F(FilesFrom, ListedPatternsComeAfterTheCommandLineOnesEachAsOneOfThem) {
    make_modules(3);
    ASSERT_TRUE(write_file(dir_.file("first.c"), "int first() { return 0; }\n"));
    // CR LF, blank lines, a wildcard, a pattern that matches nothing.
    ASSERT_TRUE(write_file(dir_.file("list"), "m2.c\r\n\n   \r\nm[01]*.c\nnone.c\n\tm1.c\n"));
    const ChildRun listed = run_qorm_in(dir_.path(), {"-s", "--files-from=list", "first.c"});
    const std::vector<std::string> by_list = module_lines(listed.output);
    // The same run with the patterns on the command line (the tab of the
    // last line is part of its pattern, as it would be there).
    const ChildRun given =
        run_qorm_in(dir_.path(), {"-s", "first.c", "m2.c", "m[01]*.c", "none.c", "\tm1.c"});
    EXPECT_EQ(listed.output, given.output);
    EXPECT_EQ(listed.errors, given.errors);
    EXPECT_EQ(by_list.front(), "Module 1: first.c");
    EXPECT_EQ(by_list[1], "Module 2: m2.c");
    EXPECT_NE(listed.errors.find("Can't find: none.c"), std::string::npos);
}

// A list several times longer than the batches the driver reads it in:
// every line is taken in order (a module listed twice is read twice, a
// pattern that matches nothing gets its message in its place), and the run
// is the same at one thread as at several.
TEST_F(FilesFrom, ALongListIsReadInOrderAtEveryThreadCount) {
    make_modules(300);
    ASSERT_TRUE(write_file(dir_.file("first.c"), "int first() { return 0; }\n"));
    std::string list;
    std::vector<std::string> expected_modules = {"Module 1: first.c"};
    std::string expected_errors;
    for (int i = 0; i < 700; ++i) {
        if (i % 7 == 3) {
            list += "none" + std::to_string(i) + ".c\n";
            expected_errors += "\n\aERROR: Can't find: none" + std::to_string(i) + ".c\n";
            continue;
        }
        const std::string name = "m" + std::to_string(i % 300) + ".c";
        list += name + "\n";
        expected_modules.push_back("Module " + std::to_string(expected_modules.size() + 1) + ": " +
                                   name);
    }
    ASSERT_TRUE(write_file(dir_.file("list"), list));
    const ChildRun one =
        run_qorm_in(dir_.path(), {"--threads=1", "-s", "first.c", "--files-from=list"});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(module_lines(one.output), expected_modules);
    EXPECT_EQ(one.errors, expected_errors);
    for (const char* threads : {"--threads=2", "--threads=5"}) {
        SCOPED_TRACE(threads);
        const ChildRun several =
            run_qorm_in(dir_.path(), {threads, "-s", "first.c", "--files-from=list"});
        EXPECT_EQ(several.output, one.output);
        EXPECT_EQ(several.errors, one.errors);
        EXPECT_EQ(several.status, 0);
    }
}

TEST_F(FilesFrom, AListThatCannotBeReadIsABadValue) {
    ASSERT_TRUE(write_file(dir_.file("a.c"), "int main() { return 0; }\n"));
    const ChildRun missing = run_qorm_in(dir_.path(), {"--files-from=nowhere", "a.c"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.errors, "qorm: --files-from=nowhere: No such file or directory\n");
    EXPECT_EQ(missing.output, "");
    const ChildRun directory = run_qorm_in(dir_.path(), {"--files-from=.", "a.c"});
    EXPECT_EQ(directory.status, 2);
    EXPECT_EQ(directory.errors, "qorm: --files-from=.: is a directory\n");
}

TEST_F(FilesFrom, MoreThanTwoHundredArgumentsNameTheWayToReadMore) {
    make_modules(201);
    std::vector<std::string> arguments;
    for (int i = 0; i < 201; ++i) arguments.push_back("m" + std::to_string(i) + ".c");
    const ChildRun run = run_qorm_in(dir_.path(), arguments);
    EXPECT_EQ(run.errors,
              "\n\aERROR: More than 200 arguments--extra ignored.\n"
              "qorm: to read more files, list them one a line with --files-from=FILE (- for "
              "standard input), or give quoted patterns such as 'src/*.c' that qorm expands "
              "itself\n");
    EXPECT_EQ(module_lines(run.output).size(), 200u);
    // A command file that fills the list: its lines on standard output stay,
    // the hint follows on the standard error stream.
    std::string items;
    for (int i = 0; i < 201; ++i) items += "m" + std::to_string(i) + ".c\n";
    ASSERT_TRUE(write_file(dir_.file("cmd"), items));
    const ChildRun command = run_qorm_in(dir_.path(), {"-c", "cmd"});
    EXPECT_NE(command.output.find("has exceeded the the maximum item number of: 200\n"),
              std::string::npos);
    EXPECT_NE(command.errors.find("--files-from=FILE"), std::string::npos) << command.errors;
    // In a JSON document they would break it: they go to the standard error
    // stream then.
    const ChildRun data = run_qorm_in(dir_.path(), {"--format=json", "-c", "cmd"});
    EXPECT_EQ(data.output.find("has exceeded"), std::string::npos);
    EXPECT_NE(data.errors.find("has exceeded the the maximum item number of: 200\n"),
              std::string::npos);
    EXPECT_TRUE(data.output.starts_with("{\"format\":\"qorm\""));
}

}  // namespace
