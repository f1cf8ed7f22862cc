// The install-script tool as a program: making installers from a source and
// from a raw image, taking the image out again, its errors, and the script
// the build embeds in bin/install.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install/assembler/script_assembler.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

const std::string tool = std::string(PROJECT_BINARY_DIR) + "/bin/install-script";
const std::string engine = std::string(PROJECT_BINARY_DIR) + "/bin/install";

class ToolTest : public ::testing::Test {
  protected:
    // Runs a command line through the shell; returns its exit status, with
    // standard error in `err`.
    int sh(const std::string& command) {
        const int status = std::system((command + " 2>" + dir + "/err.txt").c_str());
        err = read_file(dir + "/err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Runs an installer headless with keys; returns its exit status.
    int run_installer(const std::string& program, const std::string& keys,
                      const std::string& drive_c) {
        return sh("cd " + dir + " && env -u COMSPEC INSTALL_KEYS='" + keys +
                  "' INSTALL_SCREEN_LOG=" + dir + "/screen.log INSTALL_DRIVE_C=" + drive_c + " " +
                  program);
    }

    TempDir temp{"install-script-test"};
    std::string dir = temp.path();
    std::string err;
};

TEST_F(ToolTest, MakesAnInstallerFromASourceAndTakesItsImageOut) {
    const std::string source = "TEXT 1, 1, 7, 0, \"made by the tool\"\nEND\n";
    write_file(dir + "/s.iss", source);
    ASSERT_EQ(sh(tool + " " + dir + "/s.iss -o " + dir + "/prog"), 0) << err;
    struct stat made {
    }, original{};
    ASSERT_EQ(::stat((dir + "/prog").c_str(), &made), 0);
    ASSERT_EQ(::stat(engine.c_str(), &original), 0);
    EXPECT_EQ(made.st_mode & 07777, original.st_mode & 07777);

    EXPECT_EQ(run_installer(dir + "/prog", "", dir), 0) << err;
    EXPECT_NE(read_file(dir + "/screen.log").find("made by the tool"), std::string::npos);

    ASSERT_EQ(sh(tool + " --extract " + dir + "/prog -o " + dir + "/image"), 0) << err;
    const AssemblyResult assembled = assemble_script(source, "s.iss");
    ASSERT_TRUE(assembled.ok);
    EXPECT_EQ(read_file(dir + "/image"),
              std::string(assembled.image.begin(), assembled.image.end()));
}

TEST_F(ToolTest, MakesAnInstallerFromARawImage) {
    const AssemblyResult assembled = assemble_script("TEXT 1, 1, 7, 0, \"raw image\"\n", "s.iss");
    ASSERT_TRUE(assembled.ok);
    write_file(dir + "/image", std::string(assembled.image.begin(), assembled.image.end()));
    ASSERT_EQ(sh(tool + " --image " + dir + "/image -o " + dir + "/prog"), 0) << err;
    EXPECT_EQ(run_installer(dir + "/prog", "", dir), 0) << err;
    EXPECT_NE(read_file(dir + "/screen.log").find("raw image"), std::string::npos);

    // Any program carrying an image serves as the engine, e.g. one made before.
    ASSERT_EQ(
        sh(tool + " --image " + dir + "/image --engine " + dir + "/prog -o " + dir + "/prog3"), 0)
        << err;
    EXPECT_EQ(read_file(dir + "/prog3"), read_file(dir + "/prog"));

    write_file(dir + "/short", "too short");
    EXPECT_EQ(sh(tool + " --image " + dir + "/short -o " + dir + "/prog2"), 1);
    EXPECT_NE(err.find("a script image is 28174 bytes, this file has 9"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir + "/prog2"));
}

TEST_F(ToolTest, FailsClearlyAndWritesNothing) {
    write_file(dir + "/bad.iss", "END\nTEXT 1, 1\nCALL missing\n");
    EXPECT_EQ(sh(tool + " " + dir + "/bad.iss -o " + dir + "/prog"), 1);
    EXPECT_EQ(err, dir + "/bad.iss:2: TEXT takes 5 arguments (BBBBS), not 2\n" + dir +
                       "/bad.iss:3: no label missing\n");
    EXPECT_FALSE(fs::exists(dir + "/prog"));

    write_file(dir + "/plain", "no marker in here");
    EXPECT_EQ(sh(tool + " --extract " + dir + "/plain -o " + dir + "/image"), 1);
    EXPECT_NE(err.find("carries no script image"), std::string::npos) << err;
    EXPECT_EQ(sh(tool + " " + dir + "/missing.iss -o " + dir + "/prog"), 1);
    EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
}

// A wrong command line: one line saying what is wrong, then the usage, on
// standard error; --help and --version on standard output.
TEST_F(ToolTest, CommandLinesAsItsNeighboursTakeThem) {
    struct Case {
        std::string args;
        const char* reason;
    };
    const Case cases[] = {
        {"", "install-script: no script source given"},
        {"s.iss", "install-script: no output given (-o)"},
        {"-o prog", "install-script: no script source, --image or --extract given"},
        {"--bogus", "install-script: unknown option --bogus"},
        {"s.iss t.iss -o p", "install-script: one source only (t.iss)"},
        {"s.iss --image i -o p", "install-script: give one of a source, --image and --extract"},
        {"--extract p -o i --engine e", "install-script: --engine does not go with --extract"},
        {"s.iss -o", "install-script: -o needs a file name"},
        {"s.iss \"$(printf '\\033[2J')\" -o p", "install-script: one source only (\\x1b[2J)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(sh("cd " + dir + " && " + tool + " " + c.args + " > " + dir + "/out.txt"), 2);
        const std::vector<std::string> lines = lines_of(err);
        ASSERT_GE(lines.size(), 2u) << err;
        EXPECT_EQ(lines[0], c.reason);
        EXPECT_EQ(lines[1].rfind("usage: install-script ", 0), 0u) << lines[1];
        EXPECT_EQ(read_file(dir + "/out.txt"), "");
    }
    ASSERT_EQ(sh(tool + " --help > " + dir + "/out.txt"), 0);
    EXPECT_EQ(read_file(dir + "/out.txt").rfind("usage: install-script SOURCE -o PROGRAM", 0), 0u);
    EXPECT_EQ(err, "");
    ASSERT_EQ(sh(tool + " --version > " + dir + "/out.txt"), 0);
    EXPECT_EQ(read_file(dir + "/out.txt"), "install-script (qorm) 3.2\n");
    EXPECT_EQ(err, "");
}

// A source whose name holds an ESC sequence: the message shows it escaped.
TEST_F(ToolTest, FileNamesInMessagesAreEscaped) {
    EXPECT_EQ(sh("cd " + dir + " && " + tool + " \"$(printf 'x\\033]0;t\\007.iss')\" -o prog"), 1);
    EXPECT_NE(err.find("x\\x1b]0;t\\x07.iss"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
}

// -o names where the bytes go: a symbolic link stays a link and its target
// gets them, and a pipe (as /dev/stdout can be) is written, not replaced by
// a file of the same name.
TEST_F(ToolTest, OutputThroughALinkOrAPipe) {
    ASSERT_EQ(sh(tool + " --extract " + engine + " -o " + dir + "/image"), 0) << err;
    const std::string image = read_file(dir + "/image");
    ASSERT_EQ(image.size(), 28174u);

    write_file(dir + "/real", "old");
    fs::create_symlink("real", dir + "/link");
    ASSERT_EQ(sh(tool + " --extract " + engine + " -o " + dir + "/link"), 0) << err;
    EXPECT_TRUE(fs::is_symlink(dir + "/link"));
    EXPECT_EQ(read_file(dir + "/real"), image);

    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(sh("timeout 20 cat " + dir + "/pipe > " + dir + "/piped & " + tool + " --extract " +
                 engine + " -o " + dir + "/pipe; status=$?; wait; exit $status"),
              0)
        << err;
    EXPECT_TRUE(fs::is_fifo(dir + "/pipe"));
    EXPECT_EQ(read_file(dir + "/piped"), image);
}

// The build assembles the carried script's source into bin/install.
TEST_F(ToolTest, TheEngineCarriesTheScriptOfTheBuild) {
    ASSERT_EQ(sh(tool + " --extract " + engine + " -o " + dir + "/image"), 0) << err;
    const std::string source_path = CARRIED_SCRIPT_SOURCE;
    const AssemblyResult assembled = assemble_script(read_file(source_path), source_path);
    ASSERT_TRUE(assembled.ok);
    EXPECT_EQ(read_file(dir + "/image"),
              std::string(assembled.image.begin(), assembled.image.end()));
}

TEST_F(ToolTest, TheDemonstrationScriptWritesItsNote) {
    fs::create_directory(dir + "/c");
    const std::string demo = std::string(PROJECT_SOURCE_DIR) + "/install/script/demo.iss";
    ASSERT_EQ(sh(tool + " " + demo + " -o " + dir + "/demo"), 0) << err;
    EXPECT_EQ(run_installer(dir + "/demo", "<Enter><Enter><Esc>", dir + "/c"), 0) << err;
    EXPECT_EQ(read_file(dir + "/c/NOTE.TXT"),
              "A note written by the install engine.\r\nIt can be deleted.\r\n");
}

}  // namespace
