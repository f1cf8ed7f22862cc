// Command files: items, the 159-character cut, the 200-item limit and the
// files that cannot be opened.
#include "qorm/engine/command_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "qorm/engine/options.h"
#include "qorm/engine/run_flags.h"
#include "tests/support/test_files.h"

namespace {

// Checks how a command file's words end up in the global argument list, either by calling
// read_command_file directly or through parse_options. That list, its count and the option flags
// are shared by the whole process, so the fixture resets them around every test, and tests that
// load several files reset them in between as well. arguments() copies just the filled part of the
// list for comparison.
class CommandFile : public testing::Test {
  protected:
    void SetUp() override { reset_run_flags(); }
    void TearDown() override { reset_run_flags(); }

    std::string write_file(const std::string& text) {
        std::string path = dir_ + "list.txt";
        ::write_file(path, text);
        return path;
    }

    static std::vector<std::string> arguments() {
        return std::vector<std::string>(argument_list.begin(),
                                        argument_list.begin() + argument_count);
    }

    // Must stay ahead of dir_, whose initializer asks it for the path.
    TempDir temp_;
    std::string dir_ = temp_.path() + "/";
};

TEST_F(CommandFile, ItemsAreSeparatedByAnyWhiteSpace) {
    const std::vector<std::string> abc{"a.c", "b.c", "c.c"};
    // The last text mixes a tab, CR LF and an empty line, and ends without a newline.
    for (const char* text : {"a.c b.c c.c\n", "a.c\nb.c\nc.c\n", "\t a.c\r\n\n b.c  c.c"}) {
        reset_run_flags();
        ASSERT_TRUE(read_command_file(write_file(text)));
        EXPECT_EQ(arguments(), abc) << text;
    }
    // A file without items is still a success; only the count stays 0.
    for (const char* text : {"", "\n\n  \n"}) {
        reset_run_flags();
        ASSERT_TRUE(read_command_file(write_file(text)));
        EXPECT_EQ(argument_count, 0);
    }
}

TEST_F(CommandFile, LongItemIsCutInto159CharacterPieces) {
    // 200 characters give pieces of 159 and 41, and "z" follows as a third item.
    std::string item(200, 'x');
    ASSERT_TRUE(read_command_file(write_file(item + "\nz")));
    EXPECT_EQ(arguments(), (std::vector<std::string>{item.substr(0, 159), item.substr(159), "z"}));
}

TEST_F(CommandFile, TheListHoldsTwoHundredItems) {
    // With 198 entries present, "one" and "two" take slots 198 and 199; the other three are
    // dropped.
    for (int i = 0; i < 198; ++i) append_argument("arg" + std::to_string(i));
    std::string path = write_file("one two three four five\n");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(read_command_file(path));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nThe command file: " + path +
                  "\n"
                  "has exceeded the the maximum item number of: 200\n"
                  "The command file's command file list will be truncated.\n"
                  "The last command loaded was: two\n\n");
    EXPECT_EQ(argument_count, 200);
    EXPECT_EQ(argument_list[199], "two");

    // Filled exactly by the file's last item: nothing more to read, no message.
    reset_run_flags();
    for (int i = 0; i < 198; ++i) append_argument("arg");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(read_command_file(write_file("one two \n\n")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(argument_count, 200);
}

TEST_F(CommandFile, UnopenableFileIsReported) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(read_command_file(dir_ + "absent.txt"));
    EXPECT_FALSE(read_command_file(dir_));  // a directory is no command file
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to open command file: " + dir_ + "absent.txt\n" +
                  "Unable to open command file: " + dir_ + "\n");
}

TEST_F(CommandFile, OptionParserTakesItsItems) {
    // No pattern on the command line: leading options of the file count.
    std::string path = write_file("-s -o\nmain.c -x\n");
    // The file's four items go behind the three given here: -s and -o at 3 and 4, main.c at 5, the
    // second -x at 6. Parsing stops at main.c, so that -x stays a pattern.
    for (const char* argument : {"-x", "-c"}) append_argument(argument);
    append_argument(path);
    parse_options();
    EXPECT_FALSE(cross_reference_output);
    EXPECT_FALSE(tree_output);
    EXPECT_EQ(argument_index, 5);
    EXPECT_EQ(argument_list[argument_index], "main.c");
    EXPECT_EQ(argument_count, 7);

    // The name of a file that cannot be opened becomes the first pattern.
    reset_run_flags();
    // Index 1 is missing.lst itself, just behind -c.
    for (const char* argument : {"-c", "missing.lst", "b.c"}) append_argument(argument);
    testing::internal::CaptureStderr();
    parse_options();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to open command file: missing.lst\n");
    EXPECT_EQ(argument_index, 1);
}

}  // namespace
