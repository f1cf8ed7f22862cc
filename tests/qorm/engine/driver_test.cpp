// The qorm program run as a child process in a temporary directory: usage
// text, search paths, module numbering, messages and bad input.
#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Runs the built qorm binary from outside and compares its output, error text, exit status and the
// files it leaves. Most tests write sources with make_file into a temporary directory and start
// the program there through run, which passes on to run_program; module_lines then reduces a
// report to its module headings. The two terminal tests bypass this path and use forkpty, since
// pausing and key echo need a real terminal. ProgramCopy runs a copied binary instead, so that a
// test can choose which word files lie beside it.
const std::string qorm_program = PROJECT_BINARY_DIR "/bin/qorm";

const char* const summary_title = "S O U R C E  F I L E  S U M M A R Y";

class Driver : public testing::Test {
  protected:
    // Set in the test's own process: children get it through inherit_env, and those started with
    // execl keep the environment anyway.
    void SetUp() override { setenv("QORM_FIXED_TIME", "0", 1); }

    void make_file(const std::string& name,
                   const std::string& text = "int main() { return 0; }\n") {
        // Lets names such as "sub/z.c" work without a separate step for the directory.
        fs::create_directories(fs::path(dir_ + name).parent_path());
        write_file(dir_ + name, text);
    }

    // Runs `program` with `arguments` in this test's environment.
    static ChildRun run_program(const std::string& program,
                                const std::vector<std::string>& arguments, ChildOptions options) {
        // Here the program's own name is the first element of the vector handed to run_child.
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        options.inherit_env = true;
        return run_child(argv, options);
    }
    ChildRun run(const std::vector<std::string>& arguments, ChildOptions options = {}) {
        // Relative source names are therefore looked up in the temporary directory unless the test
        // chose another.
        if (options.directory.empty()) options.directory = dir_;
        return run_program(qorm_program, arguments, options);
    }

    // The names of a directory in the order the host yields them.
    static std::vector<std::string> readdir_order(const std::string& directory,
                                                  const std::string& suffix) {
        // Left unsorted on purpose: the numbering test expects modules in just this order.
        std::vector<std::string> names;
        DIR* dir = opendir(directory.c_str());
        while (const dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // The size test leaves out an entry that consists of the suffix alone.
            if (name.size() > suffix.size() && name.ends_with(suffix)) names.push_back(name);
        }
        closedir(dir);
        return names;
    }

    // The "Module n: name" beginnings of the module lines, in order.
    static std::vector<std::string> module_lines(const std::string& out) {
        std::vector<std::string> lines;
        // The first heading may open the output with no newline before it; later ones must begin a
        // line. For "Module 1: a.c", a tab and more text, the cut at the tab keeps "Module 1:
        // a.c".
        for (std::size_t at = out.find("Module "); at != std::string::npos;
             at = out.find("\nModule ", at + 1)) {
            if (out[at] == '\n') ++at;
            lines.push_back(out.substr(at, out.find('\t', at) - at));
        }
        return lines;
    }

    // Declared before dir_, which is built from its path.
    TempDir temp_;
    std::string dir_ = temp_.path() + "/";
};

// Compared byte for byte, so spacing and spelling must match the program exactly. The " More..."
// in the middle is where the program pauses, and the terminal test waits for that text.
const char* const usage_text =
    "\n\n              Qorm - C language cross reference utility. v3.2\n"
    "\n"
    "  Qorm reads any number of C modules and then sends to standard output:\n"
    "     o A list of global variables and constants.\n"
    "     o A summary listing of the module's functions.\n"
    "     o A verbose list of the functions.\n"
    "     o A tree of the functions calling hierarchy.\n\n"
    "  Usage: qorm [-x t s w l i n f p m o c] sourcefilespec1 [sourcefilespec2...]\n"
    "     -x     Output only the cross reference--no tree.\n"
    "     -t     Output only the tree--no cross reference.\n"
    "     -s     Output function summary only.\n"
    "     -w     Change output line length to 132 columns (80 is default).\n"
    "     -l     Add new words to the reserved word file from qorm'ed modules.\n"
    "     -i     Qorm's include files inclosed in '<>'.\n"
    "     -n     Don't qorm include files inclosed in \"\" (qorm is default).\n"
    "     -f     Outputs a formatting string of '\\f' and '\\n' after each function's\n"
    "            cross-reference.\n"
    "     -p     Alternate path in which to search for source and header files.\n"
    "     -m     Ignore windows' reserved words & use alt. \"main\" for tree output.\n\n"
    " More..."
    "\n\n     -o     Include in the verbose section listing those funtions that do not\n"
    "            have a line-of-origin.\n"
    "     -c     Reads the commands from the text file following the command.\n"
    "     -e     Replace the '=' separator with the following character.\n"
    "     -d     Replace the '-' separator with the following character.\n";

TEST_F(Driver, UsageTextWithAndWithoutThePause) {
    ChildOptions key;
    key.input = "k";
    // With empty input the child meets end of file at the pause, which must serve as well as a
    // key.
    for (const ChildOptions& options : {key, ChildOptions{}}) {  // a key, or the end of input
        ChildRun result = run({}, options);
        EXPECT_EQ(result.output, usage_text);
        EXPECT_EQ(result.errors, "");
        EXPECT_EQ(result.status, 0);
    }
    EXPECT_TRUE(fs::is_empty(dir_));  // no file made, no temporary file left

    // --help adds the long options, which the usage text of a run without
    // arguments leaves out.
    const std::string help = run({"--help"}).output;
    // The long options may only follow the usage text; the searches below start behind it for that
    // reason.
    EXPECT_TRUE(help.starts_with(usage_text)) << help;
    for (const char* named :
         {"--tree=", "--root=", "--depth=", "--files-from=", "--format=", "--threads=", "TMPDIR"})
        EXPECT_NE(help.find(named, std::strlen(usage_text)), std::string::npos) << named;
    // One line per option name, so that none is listed twice.
    for (const char* named :
         {"--tree=", "--root=", "--depth=", "--files-from=", "--format=", "--threads="}) {
        // The first mention may stand anywhere. Searching from one character further on, no line
        // may begin with five spaces and the same name; if the first mention is itself such a
        // line, its newline lies before the search and it is not found again.
        const std::size_t first = help.find(named);
        EXPECT_EQ(help.find(std::string("\n     ") + named, first + 1), std::string::npos) << named;
    }
    ChildRun version = run({"--version"});
    EXPECT_EQ(version.output, "Qorm - C language cross reference utility. v3.2\n");
    EXPECT_EQ(version.status, 0);
}

// --threads=N, wherever it stands, changes nothing in what the run writes;
// a bad value ends the run with one line naming the option, as every long
// option's does.
TEST_F(Driver, ThreadCountOptionLeavesTheRunAsItIs) {
    make_file("a.c", "typedef int T;\nT f(int x) { return g(x); }\n");
    make_file("b.c", "int main() { return f(2); }\n");
    const ChildRun plain = run({"-x", "a.c", "b.c"});
    // The baseline is checked first, because comparing other runs with a failed one would prove
    // nothing.
    ASSERT_EQ(plain.errors, "");
    ASSERT_NE(plain.output.find("Module 2: b.c"), std::string::npos);
    // The third row gives the option twice, once at the upper bound of 256; a repeat is accepted.
    const std::vector<std::vector<std::string>> good = {
        {"--threads=1", "-x", "a.c", "b.c"},
        {"-x", "--threads=3", "a.c", "b.c"},
        {"--threads=256", "-x", "--threads=2", "a.c", "b.c"},
        // Behind the first file pattern as well, like the other long options.
        {"-x", "a.c", "--threads=2", "b.c"},
    };
    for (const std::vector<std::string>& arguments : good) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ChildRun result = run(arguments);
        EXPECT_EQ(result.output, plain.output);
        EXPECT_EQ(result.errors, "");
        EXPECT_EQ(result.status, 0);
    }
    // Starts with the quote that closes the value, so a row adds only the part before it: '0
    // becomes "bad value '0': expected a number of threads from 1 to 256".
    const std::string expected = "': expected a number of threads from 1 to 256\n";
    struct Bad {
        std::vector<std::string> arguments;
        std::string errors;
    };
    // 0 and 257 lie just outside the range, "2x" has a valid start but a bad tail, and the bare
    // --threads must not take a.c as its value.
    const Bad bad[] = {
        {{"--threads=0", "-x", "a.c", "b.c"}, "qorm: --threads: bad value '0" + expected},
        {{"-x", "--threads=257", "a.c", "b.c"}, "qorm: --threads: bad value '257" + expected},
        {{"--threads=", "-x", "a.c", "b.c"}, "qorm: --threads: bad value '" + expected},
        {{"--threads=2x", "-x", "a.c", "b.c"}, "qorm: --threads: bad value '2x" + expected},
        {{"-x", "a.c", "--threads=-1"}, "qorm: --threads: bad value '-1" + expected},
        {{"--threads", "a.c"},
         "qorm: --threads needs a value (--threads=VALUE): a number of threads from 1 to 256\n"},
    };
    for (const Bad& c : bad) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ChildRun result = run(c.arguments);
        // Nothing on standard output, although a.c is a good source: a bad option stops the run
        // before any report text, even when it stands behind a file name.
        EXPECT_EQ(result.output, "");
        EXPECT_EQ(result.errors, c.errors);
        EXPECT_EQ(result.status, 2);
    }
}

// Reads what the terminal shows until `text` has appeared, or to the end
// when `text` is empty (or 10 seconds passed), with the terminal's carriage
// returns taken out.
std::string read_terminal_until(int master, const std::string& text) {
    std::string seen;
    // An empty text keeps the loop going until the terminal closes or falls silent.
    while (text.empty() || seen.find(text) == std::string::npos) {
        pollfd fd{master, POLLIN, 0};
        // The 10 seconds apply to each wait, not to the whole call, so a slow but steady program
        // is not cut off.
        if (poll(&fd, 1, 10000) <= 0) break;
        char buffer[4096];
        ssize_t got = read(master, buffer, sizeof buffer);
        // On Linux, reading the master fails once the child's side is closed, so an error is an
        // ordinary end here, as 0 would be.
        if (got <= 0) break;
        // The terminal turns each newline of the program into CR LF; dropping the CR makes the
        // text comparable with plain literals.
        for (ssize_t i = 0; i < got; ++i)
            if (buffer[i] != '\r') seen.push_back(buffer[i]);
    }
    return seen;
}

TEST_F(Driver, PauseOnATerminalTakesOneKeyWithoutEcho) {
    int master = -1;
    // The child gets a new terminal as its standard input, output and error; the parent holds the
    // other end in master.
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(qorm_program.c_str(), qorm_program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The key is sent only after the prompt has shown, since a key that arrives earlier could be
    // echoed before the program has changed the terminal mode.
    std::string first = read_terminal_until(master, " More...");
    ASSERT_TRUE(first.ends_with(" More...")) << first;
    // One key, no Enter: the rest follows, and the key is not shown.
    ASSERT_EQ(write(master, "z", 1), 1);
    // Read to the end before waiting, so that the child cannot hang on a full terminal buffer
    // while the parent waits for it.
    std::string rest = read_terminal_until(master, "");
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    // Error output shares the terminal, so equality also rules out an error message, besides an
    // echoed "z".
    EXPECT_EQ(first + rest, usage_text);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Learning on a terminal: each answer is one key, echoed by the terminal,
// no Enter needed. An interrupt during the wait leaves the terminal with
// its line editing back on.
TEST_F(Driver, LearningOnATerminal) {
    make_file("a.c", "int total;\nint main() { return total; }\n");
    // The directory is changed in the child alone, which leaves the test process where it was. The
    // caller's master is overwritten, so the earlier one must be closed before a second start.
    auto start = [this](int& master) {
        pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
        if (pid == 0) {
            if (chdir(dir_.c_str()) == 0)
                execl(qorm_program.c_str(), qorm_program.c_str(), "-l", "a.c",
                      static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    };
    int master = -1;
    pid_t pid = start(master);
    ASSERT_GE(pid, 0);
    ASSERT_TRUE(read_terminal_until(master, "\nmain?").ends_with("\nmain?"));
    ASSERT_EQ(write(master, "a", 1), 1);
    // The "a" in front of the next question is the echo of the answer just given.
    ASSERT_TRUE(read_terminal_until(master, "\ntotal?").ends_with("a\ntotal?"));
    ASSERT_EQ(write(master, "Q", 1), 1);
    // Q ends the questions: nothing but its echo follows.
    EXPECT_EQ(read_terminal_until(master, ""), "Q");
    int status = 0;
    waitpid(pid, &status, 0);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Only the word answered with "a" was written, into the working directory; total, answered
    // with "Q", was not.
    EXPECT_EQ(read_file(dir_ + "res_word.txt"), "main\n");

    pid = start(master);
    ASSERT_GE(pid, 0);
    // main is asked again although res_word.txt now lists it here, because the known words are
    // read from the program's own directory.
    ASSERT_TRUE(read_terminal_until(master, "\nmain?").ends_with("\nmain?"));
    // The terminal itself turns this byte into SIGINT for the program.
    ASSERT_EQ(write(master, "\003", 1), 1);  // the interrupt character
    waitpid(pid, &status, 0);
    // The program must die of the signal, not catch it and exit with a status of its own.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    termios after{};
    // The settings are read through the master, which outlives the child, so this has to come
    // before the close.
    ASSERT_EQ(tcgetattr(master, &after), 0);
    EXPECT_NE(after.c_lflag & ICANON, 0u);
    close(master);
}

TEST_F(Driver, OptionsOnlyGiveTheEmptySourceSummary) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-x"}, {"-t", "-x", "-w"}}) {
        // No file is named, yet with an option present the program prints a summary instead of the
        // usage text.
        ChildRun result = run(arguments);
        EXPECT_NE(result.output.find(summary_title), std::string::npos);
        EXPECT_TRUE(result.output.ends_with("=\n\f\n"))
            << result.output;  // the rule, then the form-feed line
        EXPECT_EQ(result.output.find("Module"), std::string::npos);
        EXPECT_EQ(result.errors, "");
        EXPECT_EQ(result.status, 0);
    }
}

TEST_F(Driver, ModulesAreNumberedInDirectoryOrderAcrossPatterns) {
    for (const char* name : {"b.c", "a.c", "module_with_a_long_name.c"}) make_file(name);
    make_file("sub/z.c");
    // The wildcard yields three modules, and the other two patterns name the same file, which is
    // listed twice as 4 and 5. The backslash counts as a directory separator.
    ChildRun result = run({"-s", "*.c", "sub\\z.c", "sub/Z.C"});
    std::vector<std::string> expected;
    // The size before each push gives the number: the first name becomes Module 1, the third
    // Module 3.
    for (const std::string& name : readdir_order(dir_, ".c"))
        expected.push_back("Module " + std::to_string(expected.size() + 1) + ": " + name);
    expected.push_back("Module 4: z.c");
    expected.push_back("Module 5: z.c");  // the name part matches in any letter case
    EXPECT_EQ(module_lines(result.output), expected);
    EXPECT_NE(result.output.find("F U N C T I O N  S U M M A R Y"), std::string::npos);
    EXPECT_EQ(result.status, 0);
}

TEST_F(Driver, AlternatePathsAreTriedInOrderAndTheFirstMatchingOneServes) {
    make_file("alt1/only_alt.c");
    make_file("alt2/only_alt.c");
    make_file("alt2/only_alt2.c");
    make_file("alt1/both.c");
    make_file("both.c");
    make_file("alt1/inca.c");
    // The wildcard matches in alt1/, so the search ends there and alt2/only_alt2.c never appears.
    // Of the two files called both.c, one is listed.
    ChildRun result = run({"-s", "-p", "alt1/;alt2/", "only_alt*.c", "both.c"});
    EXPECT_EQ(module_lines(result.output),
              (std::vector<std::string>{"Module 1: only_alt.c", "Module 2: both.c"}));
    EXPECT_EQ(result.errors, "");

    // Each path is a plain prefix: "alt1/inc" in front of "a.c" finds alt1/inca.c.
    result = run({"-s", "-p", "nowhere/;alt1/inc", "a.c"});
    EXPECT_EQ(module_lines(result.output), std::vector<std::string>{"Module 1: inca.c"});
    EXPECT_EQ(result.errors, "");
}

TEST_F(Driver, FilesThatCannotBeFoundOrOpened) {
    make_file("a.c");
    fs::create_directory(dir_ + "dir.c");
    std::string long_name(200, 'n');
    // Behind the first pattern -x is no longer an option but a file name, a directory does not
    // count as a source, and the 200-character name is cut to 159 in its message.
    ChildRun result = run({"-s", "a.c", "-x", "missing.c", "dir.c", long_name});
    EXPECT_EQ(module_lines(result.output), std::vector<std::string>{"Module 1: a.c"});
    EXPECT_EQ(result.errors,
              "\n\aERROR: Can't find: -x\n"
              "\n\aERROR: Can't find: missing.c\n"
              "\n\aERROR: Can't find: dir.c\n"
              "\n\aERROR: Can't find: " +
                  long_name.substr(0, 159) + "\n");
    EXPECT_EQ(result.status, 0);

    make_file("locked.c");
    chmod((dir_ + "locked.c").c_str(), 0);
    // The ordinary user must be able to enter the directory, or the file would be not found rather
    // than not openable.
    chmod(dir_.c_str(), 0755);
    ChildOptions as_user;
    // Root may read a file of mode 0, so the failure can be seen only under another user id.
    as_user.drop_root = true;
    result = run({"locked.c"}, as_user);
    // 126 is the child's exit status when it could not change its ids.
    if (result.status == 126) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(result.errors, "\n\aERROR: Can't open: locked.c\n");
    // No module opened: the source summary alone.
    EXPECT_TRUE(result.output.ends_with("=\n\f\n")) << result.output;
    EXPECT_EQ(result.status, 0);
}

TEST_F(Driver, TheArgumentListHoldsTwoHundred) {
    std::vector<std::string> arguments;
    // None of these files exists, so each name that was kept shows up in a message. f0.c to f199.c
    // fill the list; f200.c to f204.c are dropped.
    for (int i = 0; i < 205; ++i) arguments.push_back("f" + std::to_string(i) + ".c");
    ChildRun result = run(arguments);
    EXPECT_TRUE(result.errors.starts_with("\n\aERROR: More than 200 arguments--extra ignored.\n"))
        << result.errors;
    EXPECT_NE(result.errors.find("Can't find: f199.c\n"), std::string::npos);
    EXPECT_EQ(result.errors.find("f200.c"), std::string::npos);
    EXPECT_EQ(result.status, 0);
}

TEST_F(Driver, BinaryFileAsModule) {
    std::string bytes;
    // A fixed seed gives the same bytes in each run, so a failure can be repeated. Unsigned
    // arithmetic wraps around by definition, and the shift takes the higher bits, which vary
    // better than the lowest.
    unsigned state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 16));
    }
    // The explicit length is needed because the text starts with null characters; 10 counts the
    // nine written plus the terminator. The file thus ends inside open braces, parentheses and a
    // string.
    bytes += std::string("\0\0{{{((\"\\", 10);
    make_file("noise.c", bytes);
    ChildRun result = run({"noise.c"});
    EXPECT_EQ(module_lines(result.output), std::vector<std::string>{"Module 1: noise.c"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.errors.find("ERROR"), std::string::npos);
}

// Line numbers past 32767 reach every section whole: the global references,
// the line of origin, the users and the locals and globals of a body.
TEST_F(Driver, LineNumbersOfALongFileArePrintedWhole) {
    std::string text = "int total;\n";
    text += std::string(39996, '\n');
    text += "void late(int k)\n{ total = k; helper(); }\nint last;\n";
    make_file("long.c", text);
    ChildRun result = run({"-x", "-o", "long.c"});
    const std::string& out = result.output;
    const std::string rule(78, '=');
    // The asterisk marks the line where total is assigned. helper() is called but not defined, so
    // its line of origin is 0, and -o is what lets it into the list. k appears on 39998 as the
    // parameter and on 39999 where it is used.
    const std::string expected_parts[] = {
        "     last [int]     \n        {long.c      }   40000 \n",
        "     total [int]     \n        {long.c      }   1     *39999 \n",
        "{long.c      }   :    39998   :   late()  [void]\n",
        "late()  [void] : {long.c} : 39998\n",
        "helper()  [int] : {long.c} : 0\n" + rule +
            "\n   USERS:\n        {long.c      }   39999 \n",
        "   LOCAL VARIABLES:\n     k [int]\n           39998  39999 \n",
        "   GLOBAL VARIABLES:\n     total [int]\n          *39999 \n",
    };
    // The parts are sought one by one, so their order in the report is not checked.
    for (const std::string& expected : expected_parts)
        EXPECT_NE(out.find(expected), std::string::npos) << expected << "\nin:\n" << out;
    EXPECT_EQ(result.errors, "");
}

TEST_F(Driver, LearnModeLeavesOutEveryReportSection) {
    make_file("a.c", "int total;\nint main() { return total; }\n");
    // -x and -t ask for reports, but -l overrides them. Standard input is empty, so the questions
    // meet end of file at once.
    ChildRun result = run({"-l", "-x", "-t", "a.c"});
    EXPECT_EQ(module_lines(result.output), std::vector<std::string>{"Module 1: a.c"});
    // "main\n" stands for the tree, whose root line it would be; the module line above is still
    // printed.
    for (const char* title : {"G L O B A L", "F U N C T I O N", "main\n"})
        EXPECT_EQ(result.output.find(title), std::string::npos) << title;
    EXPECT_EQ(result.status, 0);
}

// A copy of the program in a directory of its own, with word files named as
// the test says.
class ProgramCopy : public Driver {
  protected:
    std::string install(const std::vector<std::pair<std::string, std::string>>& words) {
        std::string home = dir_ + "home/";
        fs::create_directories(home);
        // copy_file fails if the target exists, so install can be called only once per test.
        fs::copy_file(qorm_program, home + "qorm");
        for (const auto& [name, text] : words) std::ofstream(home + name) << text;
        // Kept apart from home so that word files cannot be found just because they lie in the
        // working directory.
        fs::create_directories(dir_ + "work");
        return home + "qorm";
    }
    ChildRun run_copy(const std::string& program, const std::vector<std::string>& arguments) {
        ChildOptions options;
        options.directory = dir_ + "work";
        return run_program(program, arguments, options);
    }
};

TEST_F(ProgramCopy, WordFilesComeFromTheProgramsOwnDirectoryInAnyLetterCase) {
    // Neither name is written as the program's messages spell it, res_word.txt and win_res.txt.
    std::string program = install({{"RES_WORD.TXT", "main\n"}, {"Win_Res.Txt", "helper\n"}});
    std::ofstream(dir_ + "work/a.c")
        << "void helper(void) {}\nint main() { helper(); return 0; }\n";
    // Started through a symbolic link from elsewhere, it still finds them.
    fs::create_symlink(program, dir_ + "qorm-link");
    // -m is what makes the program load the second word file; without it helper would not be
    // reserved.
    ChildRun result = run_copy(dir_ + "qorm-link", {"-s", "-m", "a.c"});
    EXPECT_EQ(result.errors, "");
    EXPECT_EQ(module_lines(result.output), std::vector<std::string>{"Module 1: a.c"});
    // Only the text from this title on is searched. If the title is missing, substr throws and the
    // test fails rather than passing on an empty section.
    std::string summary =
        result.output.substr(result.output.find("F U N C T I O N  S U M M A R Y"));
    EXPECT_EQ(summary.find("helper"), std::string::npos);  // reserved by win_res.txt
    EXPECT_EQ(summary.find("main"), std::string::npos);    // reserved by res_word.txt
}

TEST_F(ProgramCopy, MissingWordFilesEndTheRun) {
    std::string program = install({});
    // a.c does not exist either, yet only the word file is reported: it is looked for before any
    // source.
    ChildRun result = run_copy(program, {"a.c"});
    EXPECT_EQ(result.errors, "\n\aERROR: Can't find res_word.txt\n* * * * Terminating...\n");
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.status, 0);

    // With this file in place the run gets one step further, to the second word file that -m calls
    // for.
    std::ofstream(dir_ + "home/res_word.txt") << "int\n";
    result = run_copy(program, {"-m", "a.c"});
    EXPECT_EQ(result.errors, "\n\aERROR: Can't find win_res.txt\n* * * * Terminating...\n");
    EXPECT_EQ(result.status, 0);
    result = run_copy(program, {"a.c"});  // without -m it is not needed
    // The complaint about the source shows that the word files were accepted and the search for
    // sources had begun.
    EXPECT_EQ(result.errors, "\n\aERROR: Can't find: a.c\n");
}

}  // namespace
