// Tests of install-pack as its users run it: archives built, listed and
// expanded, raw streams coded, and damaged input refused.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

// The built install-pack program is run through the shell in a fresh temporary directory, and its
// exit status, standard error and resulting files are checked. Tests put their inputs there with
// write(), call run() with shell words, which may hold redirections, and read the results back
// from the same directory. Each run() replaces err, so it has to be examined before the next call.
class InstallPack : public ::testing::Test {
  protected:
    // Runs install-pack with `args` (shell words) in the temporary directory;
    // returns its exit status, standard error in `err`.
    int run(const std::string& args) {
        // The arguments go in unquoted so that tests can use quotes, substitutions and
        // redirections. After the cd, relative names, stderr.txt among them, fall in the temporary
        // directory.
        std::string command = "cd '" + dir.string() +
                              "' && '" PROJECT_BINARY_DIR "/bin/install-pack' " + args +
                              " 2>stderr.txt";
        int status = std::system(command.c_str());
        err = read_file(dir / "stderr.txt");
        // The status is that of the shell, which passes on the program's own; -1 means that the
        // shell did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    void write(const std::string& name, const std::string& content) {
        write_file(dir / name, content);
    }

    // Has to stay ahead of dir, which is initialized from its path.
    TempDir temp{"install-pack"};
    fs::path dir = temp.path();
    std::string err;
};

std::string random_text(size_t n, unsigned seed) {
    // A fixed seed gives the same bytes on every run, so a failure can be repeated. The standard
    // defines the output of mt19937 exactly.
    std::mt19937 rng(seed);
    std::string s(n, ' ');
    for (char& c : s) c = static_cast<char>(rng() % 256);
    return s;
}

TEST_F(InstallPack, StoresTheExactArchiveFormat) {
    write("abc", "abc");
    write("none", "");
    ASSERT_EQ(run("t.arc abc=A.TXT none"), 0) << err;
    // Name, NUL, the stream of "abc"; name, NUL, the stream of nothing.
    EXPECT_EQ(read_file(dir / "t.arc"), std::string("A.TXT\0\x30\x98\x8C\x70\x00"
                                                    "none\0\x80\x40\x00",
                                                    19));
}

TEST_F(InstallPack, BuildsListsAndExpands) {
    // Bytes that hardly compress, followed by a long run of one letter, take the coder through
    // both extremes in one member.
    std::string big = random_text(200000, 1) + std::string(100000, 'z');
    write("readme.txt", "read me\r\n");
    write("big.bin", big);
    write("empty", "");
    ASSERT_EQ(run("d.arc readme.txt 'big.bin=SUB\\LONGERNAME.BINARY' empty=E"), 0) << err;
    ASSERT_EQ(run("-l d.arc > list.txt"), 0) << err;
    EXPECT_EQ(read_file(dir / "list.txt"), "readme.txt\nSUB\\LONGERNAME.BINARY\nE\n");

    fs::create_directory(dir / "out");
    // Put where SUB\LONGERNAME.BINARY will be extracted: the directory is dropped, the name cut to
    // eight characters and the extension to three.
    write("out/LONGERNA.BIN", "old contents");
    ASSERT_EQ(run("-x d.arc out"), 0) << err;
    EXPECT_EQ(read_file(dir / "out/readme.txt"), "read me\r\n");
    EXPECT_EQ(read_file(dir / "out/LONGERNA.BIN"), big);  // replaced
    EXPECT_TRUE(fs::exists(dir / "out/E"));
    EXPECT_EQ(fs::file_size(dir / "out/E"), 0u);
    // Exactly three entries: no SUB directory was made and no temporary file stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 3);
}

TEST_F(InstallPack, DamagedArchivesFailAndLeaveNothingBehind) {
    write("one", random_text(5000, 2));
    write("two", random_text(5000, 3));
    ASSERT_EQ(run("d.arc one two"), 0) << err;
    // The cases are cut from an intact archive. The position of "two" marks where the second name
    // starts: two bytes more leave "tw" without its NUL, and stopping there and adding two NULs
    // gives an empty name.
    std::string archive = read_file(dir / "d.arc");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut inside the second stream", archive.substr(0, archive.size() - 40)},
        {"cut inside the second name", archive.substr(0, archive.find("two") + 2)},
        {"two NULs where a name belongs", archive.substr(0, archive.find("two")) + '\0' + '\0'},
    };
    for (const Case& c : cases) {
        write("bad.arc", c.bytes);
        // A new directory for each case, so that files from the one before cannot affect the
        // checks.
        fs::remove_all(dir / "out");
        fs::create_directory(dir / "out");
        EXPECT_EQ(run("-x bad.arc out"), 1) << c.what;
        EXPECT_NE(err.find("damaged archive"), std::string::npos) << c.what << ": " << err;
        // Only the second member is looked for, as the first is still whole in each of the damaged
        // archives.
        EXPECT_FALSE(fs::exists(dir / "out/two")) << c.what;
        EXPECT_FALSE(fs::exists(dir / "out/two.part")) << c.what;
        // Listing has to notice the damage too, although it extracts nothing.
        EXPECT_EQ(run("-l bad.arc > list.txt"), 1) << c.what;
    }
}

TEST_F(InstallPack, RefusesNamesThatGiveNoPlainFile) {
    write("f", "x");
    // The first three are DOS device names: bare, in small letters with an extension, and behind a
    // directory. The single quotes are for the shell, which would otherwise eat the backslash,
    // split at the space or, for the last one, see no quotes to make it empty.
    for (const char* name : {"CON", "nul.txt", "'SUB\\LPT1'", "A.B.C", "X/Y", "'A B'", "'.TXT'",
                             "'SUB\\'", "..", "''"}) {
        EXPECT_EQ(run(std::string("n.arc f=") + name), 1) << name;
        EXPECT_FALSE(err.empty()) << name;
        EXPECT_FALSE(fs::exists(dir / "n.arc")) << name;
    }
    // A member that cannot be read must leave neither an archive nor its .part file.
    EXPECT_EQ(run("n.arc missing-file"), 1);
    EXPECT_FALSE(fs::exists(dir / "n.arc"));
    EXPECT_FALSE(fs::exists(dir / "n.arc.part"));
}

TEST_F(InstallPack, CodesRawStreamsOfEveryWidth) {
    // Random bytes do not shrink, so the saving that the size check below asks for has to come
    // from the run of 'q' between them.
    std::string data = random_text(50000, 4) + std::string(70000, 'q') + random_text(90000, 5);
    write("data", data);
    // The empty entry leaves out -b and so tests the default width. Both directions get the same
    // option, because the width used for packing is the one given for unpacking.
    for (std::string width : {"", " -b 12", " -b 13", " -b 14"}) {
        ASSERT_EQ(run("--pack" + width + " < data > data.z"), 0) << err;
        ASSERT_EQ(run("--unpack" + width + " < data.z > data.out"), 0) << err;
        EXPECT_EQ(read_file(dir / "data.out"), data) << width;
        EXPECT_LT(fs::file_size(dir / "data.z"), data.size()) << width;
    }
    ASSERT_EQ(run("--pack -b 12 < data > data.z"), 0);
    // The first 1000 bytes are a good start without an end, so unpacking must fail instead of
    // passing off the part as the whole.
    write("cut.z", read_file(dir / "data.z").substr(0, 1000));
    EXPECT_EQ(run("--unpack -b 12 < cut.z > /dev/null"), 1);
    EXPECT_NE(err.find("not an intact LZW stream"), std::string::npos) << err;
    EXPECT_EQ(run("--unpack -b 12 < data > /dev/null"), 1);  // not a stream at all
}

// Each wrong command line: one line saying what is wrong, then the usage,
// on standard error, nothing on standard output, status 2.
TEST_F(InstallPack, WrongCommandLinesSayWhatIsWrong) {
    struct Case {
        const char* args;
        const char* reason;
    };
    // In the last case the shell's printf turns \033 and \007 into the real ESC and BEL bytes. The
    // message must show them as \x1b and \x07, so that the terminal does not act on them.
    const Case cases[] = {
        {"", "install-pack: no archive or mode given"},
        {"--pack -b 15", "install-pack: -b takes a code width of 12, 13 or 14, not 15"},
        {"--unpack -b", "install-pack: -b needs a code width (12, 13 or 14)"},
        {"--pack -x", "install-pack: unexpected argument -x after --pack"},
        {"--pack -b 12 more", "install-pack: unexpected argument more after -b 12"},
        {"-l", "install-pack: -l takes one archive"},
        {"-x only.arc", "install-pack: -x takes an archive and a directory"},
        {"-q a b", "install-pack: unknown option -q"},
        {"-b 15", "install-pack: unknown option -b"},
        {"lonely.arc", "install-pack: no members to store in lonely.arc"},
        {"\"$(printf '\\033]0;title\\007.arc')\"",
         "install-pack: no members to store in \\x1b]0;title\\x07.arc"},
    };
    for (const Case& c : cases) {
        // Names the arguments in each failure message, since the checks are shared by all cases.
        SCOPED_TRACE(c.args);
        // Status 2 marks a wrong command line, where damaged data and refused names give 1.
        EXPECT_EQ(run(std::string(c.args) + " > out.txt"), 2);
        const std::vector<std::string> lines = lines_of(err);
        // Stops here when lines are missing, because the checks below index the first two.
        ASSERT_GE(lines.size(), 2u) << err;
        EXPECT_EQ(lines[0], c.reason);
        EXPECT_EQ(lines[1].rfind("usage: install-pack ", 0), 0u) << lines[1];
        EXPECT_EQ(read_file(dir / "out.txt"), "");
    }
}

TEST_F(InstallPack, HelpAndVersionGoToStandardOutput) {
    ASSERT_EQ(run("--help > out.txt"), 0);
    EXPECT_EQ(err, "");
    const std::string help = read_file(dir / "out.txt");
    // Position 0 means that the text begins with the usage line, not merely that it holds it
    // somewhere.
    EXPECT_EQ(help.rfind("usage: install-pack ARCHIVE MEMBER...", 0), 0u) << help;
    EXPECT_NE(help.find("--version"), std::string::npos) << help;

    ASSERT_EQ(run("--version > out.txt"), 0);
    EXPECT_EQ(read_file(dir / "out.txt"), "install-pack (qorm) 3.2\n");
    EXPECT_EQ(err, "");
}

// A stored name is whatever bytes the archive holds; a listing shows the
// ones a terminal would act on escaped, and plain names unchanged.
TEST_F(InstallPack, ListingShowsControlAndNonUtf8BytesEscaped) {
    // Members made by the tool itself, then their names rewritten in place
    // (the tool refuses to store such names).
    write("f", "x");
    // Four backslashes here are two for the shell and one in the stored name.
    ASSERT_EQ(run("made.arc f=SUB\\\\PLAIN.TXT f=AAAAAAAAAA.TXT f=CAFXX.TXT f=BADXXX.TXT"), 0)
        << err;
    std::string bytes = read_file(dir / "made.arc");
    // Old and new names must be equally long, so that the bytes are replaced without moving the
    // streams around them. A failed ASSERT leaves only this lambda; the test itself goes on.
    auto rename = [&](const std::string& from, const std::string& to) {
        ASSERT_EQ(from.size(), to.size());
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
    };
    // Both are 14 bytes: 4 for the clear-screen sequence, 6 for the title sequence and 4 for
    // ".TXT".
    rename("AAAAAAAAAA.TXT", "\x1b[2J\x1b]0;x\x07.TXT");
    // C3 89 is a valid UTF-8 character and must be listed unchanged.
    rename("CAFXX.TXT", "CAF\xc3\x89.TXT");
    // FF never occurs in UTF-8, C3 lacks its continuation byte, and 7F is the control character
    // DEL, so all three are shown escaped.
    rename("BADXXX.TXT", "BAD\xff\xc3\x7f.TXT");
    write("odd.arc", bytes);
    ASSERT_EQ(run("-l odd.arc > list.txt"), 0) << err;
    EXPECT_EQ(read_file(dir / "list.txt"),
              "SUB\\PLAIN.TXT\n"
              "\\x1b[2J\\x1b]0;x\\x07.TXT\n"
              "CAF\xc3\x89.TXT\n"
              "BAD\\xff\\xc3\\x7f.TXT\n");
}

// The installer would ask about the second member and keep only it, so two
// members that extract to one file (letter case aside) are refused.
TEST_F(InstallPack, RefusesTwoMembersExtractedUnderOneName) {
    write("a", "a");
    write("b", "b");
    struct Case {
        const char* members;
        const char* message;
    };
    // Four ways to collide: the same name, letter case, a dropped directory, and cutting to eight
    // characters, where LONGERNAME and LONGERNAMES both become LONGERNA. The first has its own
    // message, which names the two input files.
    const Case cases[] = {
        {"a=X.TXT b=X.TXT", "install-pack: member name \"X.TXT\" given twice (a and b)\n"},
        {"a=X.TXT b=x.txt",
         "install-pack: members \"X.TXT\" and \"x.txt\" are both extracted as X.TXT\n"},
        {"a=SUB\\\\X.TXT b=X.TXT",
         "install-pack: members \"SUB\\X.TXT\" and \"X.TXT\" are both extracted as X.TXT\n"},
        {"a=LONGERNAME.TXT b=LONGERNAMES.TXT",
         "install-pack: members \"LONGERNAME.TXT\" and \"LONGERNAMES.TXT\" are both extracted as "
         "LONGERNA.TXT\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        EXPECT_EQ(run(std::string("d.arc ") + c.members), 1);
        // Compared whole, so neither a usage text nor a second message may follow.
        EXPECT_EQ(err, c.message);
        EXPECT_FALSE(fs::exists(dir / "d.arc"));
        EXPECT_FALSE(fs::exists(dir / "d.arc.part"));
    }
    // The same two files under different names are accepted, which shows that the names alone
    // caused the refusals.
    EXPECT_EQ(run("d.arc a=X.TXT b=Y.TXT"), 0) << err;
}

}  // namespace
