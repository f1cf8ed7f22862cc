// Tests of archive extraction on the emulated drives: the fixed sample
// archive, destinations and member names, the overwrite question, the log,
// and damaged archives, hostile names and full disks leaving nothing behind.
#include "install/extract/archive_extract.h"
#include "install/engine/archive_step.h"

#include <cstdlib>

#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "install/engine/engine_state.h"
#include "install/engine/error_dialog.h"
#include "install/extract/lzw_codec.h"
#include "tests/install/extract/install_fixture.h"

namespace {

// Extracts archives, read from the sample file or built in memory with archive_member, and
// compares the resulting host files, log lines and recorded dialogs with what is expected. Host
// paths such as a/X.ARC and c/D are the places that extraction sees as A: and C:. Keys and faults
// must be set before extract is called, because they are used up while it runs. The log handle and
// its open flag live in the shared engine state, so a test that checks the log opens it first and
// closes it before comparing.
std::string project_file(const std::string& relative) {
    return read_file(std::string(PROJECT_SOURCE_DIR) + "/" + relative);
}

std::string sample_readme() {
    std::string s;
    for (int i = 0; i < 50; ++i) s += "qorm sample archive\r\n";
    return s;
}

// Gives 40 * 256 = 10240 bytes in which each byte value occurs, zero and the line ends included,
// so a text-mode slip or a stop at a zero byte would show.
std::string sample_longer() {
    std::string s;
    for (int i = 0; i < 40; ++i)
        for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
    return s;
}

class ArchiveExtract : public InstallFixture {
  protected:
    // Opens the install log as OPENLOG would.
    void open_log() {
        // A failed ASSERT leaves this helper but not the calling test; log_open then stays unset.
        // Creating the file anew also empties it, which the loops below need for their exact log
        // comparisons.
        ASSERT_EQ(dos_create("C:\\INSTALL.LOG", engine_state().log_file), dos_ok);
        engine_state().log_open = true;
    }
    // Closes the handle before the host file is read, and clears log_open so that a later
    // extraction does not write to a closed handle.
    std::string close_log() {
        dos_close(engine_state().log_file);
        engine_state().log_open = false;
        return read("c/INSTALL.LOG");
    }
    int extract(const std::string& archive, const std::string& destination) {
        return extract_archive(archive, destination, 0, 0, 7, 1);
    }
};

TEST_F(ArchiveExtract, ExpandsTheSampleArchiveAndLogsEachFile) {
    write("a/SAMPLE.ARC", project_file("tests/install/extract/samples/sample.arc"));
    std::filesystem::create_directory(host("c/DEST"));
    open_log();
    EXPECT_EQ(extract("A:\\SAMPLE.ARC", "C:\\DEST"), 0);
    EXPECT_EQ(read("c/DEST/README.TXT"), sample_readme());
    EXPECT_EQ(read("c/DEST/LONGERNA.TEX"), sample_longer());
    // The listing has LONGERNA.TEX first, while the log keeps the order of the archive with
    // README.TXT first. The name itself is LONGERNAME.TEXT cut to eight and three characters.
    EXPECT_EQ(names_in("c/DEST"), (std::vector<std::string>{"LONGERNA.TEX", "README.TXT"}));
    EXPECT_EQ(close_log(),
              "Extracted file: C:\\DEST\\README.TXT\r\nExtracted file: C:\\DEST\\LONGERNA.TEX\r\n");
    EXPECT_TRUE(backend->screens.empty());  // no question was asked
}

TEST_F(ArchiveExtract, DestinationFormsAndMemberNames) {
    // 85 + 5 = 90 characters: the cut at 80 falls among the Ns, and the DOS name form then keeps
    // eight of them.
    std::string ninety(85, 'N');
    ninety += ".TXTX";  // cut to 80 characters, the extension is gone
    // Drive and directory in a member name are dropped: SUB\FILE.TXT arrives as FILE.TXT and
    // D:ROOT.C as ROOT.C, both in the destination.
    std::string archive = archive_member("SUB\\FILE.TXT", "one") +
                          archive_member("LONGERNAME.TEXT", "two") +
                          archive_member(ninety, "three") + archive_member("D:ROOT.C", "four");
    write("a/NAMES.ARC", archive);
    for (std::string destination : {"C:\\DEST", "C:\\DEST\\", "C:\\\\DEST\\\\", "C:\\DEST\\\\"}) {
        // Starting from an empty directory keeps files of the previous form from raising the
        // overwrite question, for which no key is given.
        std::filesystem::remove_all(host("c/DEST"));
        std::filesystem::create_directory(host("c/DEST"));
        ASSERT_EQ(extract("A:\\NAMES.ARC", destination), 0) << destination;
        EXPECT_EQ(names_in("c/DEST"),
                  (std::vector<std::string>{"FILE.TXT", "LONGERNA.TEX", "NNNNNNNN", "ROOT.C"}))
            << destination;
        EXPECT_EQ(read("c/DEST/NNNNNNNN"), "three");
    }
    EXPECT_EQ(names_in("c"), std::vector<std::string>{"DEST"});  // nothing outside
}

// Streams that end with and without the 0x00 tail byte, and an empty member,
// follow each other in one archive.
TEST_F(ArchiveExtract, ReadsMembersWithAndWithoutTailByte) {
    write("a/T.ARC", archive_member("A", "abcdefg") + archive_member("B", "abc") +
                         archive_member("E", "") + archive_member("C", sample_longer()));
    std::filesystem::create_directory(host("c/D"));
    EXPECT_EQ(extract("A:\\T.ARC", "C:\\D"), 0);
    EXPECT_EQ(read("c/D/A"), "abcdefg");
    EXPECT_EQ(read("c/D/B"), "abc");
    EXPECT_TRUE(exists("c/D/E"));
    EXPECT_EQ(read("c/D/E"), "");
    EXPECT_EQ(read("c/D/C"), sample_longer());

    write("a/EMPTY.ARC", "");
    // An archive of no bytes is a valid one with no members: the result is 0 and the four files
    // from before remain.
    EXPECT_EQ(extract("A:\\EMPTY.ARC", "C:\\D"), 0);
    EXPECT_EQ(names_in("c/D").size(), 4u);
}

TEST_F(ArchiveExtract, KeepsOrReplacesAnExistingFile) {
    write("a/K.ARC",
          archive_member("OLD.TXT", "new contents") + archive_member("NEXT.TXT", "next"));
    struct Case {
        const char* key;
        std::string expected;
        std::string log;
    } cases[] = {
        {"n", "old contents", "Extracted file: C:\\D\\NEXT.TXT\r\n"},
        {"Y", "new contents",
         "Extracted file: C:\\D\\OLD.TXT\r\nExtracted file: C:\\D\\NEXT.TXT\r\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(host("c/D"));
        write("c/D/OLD.TXT", "old contents");
        keys(c.key);
        open_log();
        // Both answers give 0. Keeping the old file passes over one member without logging it, but
        // its stream must still be got past so that NEXT.TXT is found behind it.
        EXPECT_EQ(extract("A:\\K.ARC", "C:\\D"), 0) << c.key;
        EXPECT_EQ(read("c/D/OLD.TXT"), c.expected) << c.key;
        EXPECT_EQ(read("c/D/NEXT.TXT"), "next") << c.key;
        EXPECT_EQ(close_log(), c.log) << c.key;
        // One question, about the existing file only.
        ASSERT_EQ(backend->screens.size(), 1u) << c.key;
        EXPECT_NE(dialog_rows()[0].find("File already exists: OLD.TXT"), std::string::npos)
            << dialog_rows()[0];
        EXPECT_EQ(names_in("c/D"), (std::vector<std::string>{"NEXT.TXT", "OLD.TXT"}));
    }
}

TEST_F(ArchiveExtract, DamagedArchivesLeaveNoPartialFile) {
    // This member is whole in each case and comes first, so it must be extracted and logged
    // although the archive is refused later on.
    std::string good = archive_member("GOOD.TXT", "fine");
    std::string second = archive_member("SECOND.BIN", sample_longer() + sample_readme());
    struct Case {
        const char* what;
        std::string archive;
    } cases[] = {
        {"stream cut short", good + second.substr(0, second.size() / 2)},
        {"name cut short", good + "SECO"},
        {"empty name", good + std::string(2, '\0') + second},
        {"bad code", good + "SECOND.BIN" + '\0' + "\xFF\xFF\xFF\xFF"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(host("c/D"));
        write("c/D/SECOND.BIN", "kept as it was");
        write("a/BAD.ARC", c.archive);
        // Consent to replace is given, and still the old SECOND.BIN must survive: new contents may
        // take its place only after the whole stream has been decoded.
        keys("y");
        open_log();
        EXPECT_EQ(extract("A:\\BAD.ARC", "C:\\D"), code_damaged_archive) << c.what;
        EXPECT_EQ(read("c/D/GOOD.TXT"), "fine") << c.what;
        EXPECT_EQ(read("c/D/SECOND.BIN"), "kept as it was") << c.what;
        // The exact listing would also show a temporary file left behind.
        EXPECT_EQ(names_in("c/D"), (std::vector<std::string>{"GOOD.TXT", "SECOND.BIN"})) << c.what;
        EXPECT_EQ(close_log(), "Extracted file: C:\\D\\GOOD.TXT\r\n") << c.what;
    }
}

TEST_F(ArchiveExtract, RefusesNamesThatAreNoPlainFile) {
    // Device names are refused with an extension or behind a directory as well, as in LPT1.DOC and
    // SUB\NUL.TXT. X:. is just a dot once its drive is cut off.
    for (std::string name : {"CON", "SUB\\NUL.TXT", "..", "A/B", "X:.", "A B", "LPT1.DOC"}) {
        std::filesystem::remove_all(host("c/D"));
        std::filesystem::create_directory(host("c/D"));
        write("a/H.ARC", archive_member(name, "payload"));
        EXPECT_EQ(extract("A:\\H.ARC", "C:\\D"), code_damaged_archive) << name;
        EXPECT_TRUE(names_in("c/D").empty()) << name;
        // The root is listed too, since a name like .. could otherwise place something beside D
        // unnoticed.
        EXPECT_EQ(names_in("c"), std::vector<std::string>{"D"}) << name;
    }
}

TEST_F(ArchiveExtract, FullDiskIsReportedAndLeavesNothing) {
    write("a/F.ARC", archive_member("BIG.BIN", sample_longer()));
    write("c/D/BIG.BIN", "before");
    keys("y");
    // Failing the second write rather than the first means that part of the new contents is
    // already out and has to be cleaned up.
    dos_set_faults({{DosFaultOp::write, 2, dos_disk_full, true}});
    EXPECT_EQ(extract("A:\\F.ARC", "C:\\D"), dos_disk_full);
    dos_set_faults({});
    EXPECT_EQ(read("c/D/BIG.BIN"), "before");
    EXPECT_EQ(names_in("c/D"), std::vector<std::string>{"BIG.BIN"});
}

// A member that replaces an existing file takes its place in one step:
// whichever directory operation fails, the old file is still there.
TEST_F(ArchiveExtract, FailedReplaceKeepsTheOldFile) {
    write("a/R.ARC", archive_member("OLD.TXT", "new contents"));
    for (int nth = 1; nth <= 2; ++nth) {
        write("c/D/OLD.TXT", "old contents");
        keys("y");
        dos_set_faults({{DosFaultOp::dir, nth, dos_drive_not_ready, false}});
        int result = extract("A:\\R.ARC", "C:\\D");
        dos_set_faults({});
        // A result of 0 is allowed for either fault; what counts is that the contents agree with
        // it, new on success and old on failure, with nothing in between.
        EXPECT_EQ(read("c/D/OLD.TXT"), result == 0 ? "new contents" : "old contents") << nth;
        EXPECT_EQ(names_in("c/D"), std::vector<std::string>{"OLD.TXT"}) << nth;
    }
}

// A create that fails with a code whose dialog offers a retry is tried again
// on Enter; one that only offers Esc ends the installation.
TEST_F(ArchiveExtract, FailedCreateAsksAndRetries) {
    write("a/M.ARC", archive_member("X.TXT", "x"));
    std::filesystem::create_directory(host("c/D"));
    keys("<Enter>");
    dos_set_faults({{DosFaultOp::create, 1, dos_drive_not_ready, false}});
    EXPECT_EQ(extract("A:\\M.ARC", "C:\\D"), 0);
    EXPECT_EQ(read("c/D/X.TXT"), "x");
    ASSERT_EQ(backend->screens.size(), 1u);
    EXPECT_NE(dialog_rows()[0].find("Drive is not ready"), std::string::npos) << dialog_rows()[0];

    keys("<Enter><Enter><Esc>");  // Enter does not end a "Path not found" dialog
    // EXPECT_EXIT runs the call in a child process, so the exit with status 1 after Esc does not
    // end the test binary.
    EXPECT_EXIT(extract("A:\\M.ARC", "C:\\NOWHERE"), ::testing::ExitedWithCode(1), "");
}

}  // namespace
