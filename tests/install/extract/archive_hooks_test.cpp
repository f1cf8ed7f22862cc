// Extraction on its own, with hooks of the test's making: what it shows,
// asks and reports goes through them and nowhere else (this binary links no
// part of the engine).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/dos_machine.h"
#include "install/extract/archive_extract.h"
#include "install/extract/lzw_codec.h"
#include "tests/support/test_files.h"

namespace {

// Builds one archive member: the name, a NUL, then the content packed by the codec. Members carry
// no count or header here, so joining the returned strings is enough to make an archive of several
// files.
std::string member(const std::string& name, const std::string& content) {
    std::string out = name + '\0';
    // The codec has to be open before packing; closed, it returns LZW_NOT_OPEN and takes no input.
    EXPECT_EQ(lzw_open(block_allocate, 14), LZW_OPENED);
    std::size_t at = 0;
    // The cast to an unsigned byte keeps a content byte of 0xFF at 255. As a signed char it would
    // become -1, which is the end-of-input mark.
    lzw_pack_with([&] { return at < content.size() ? int{std::uint8_t(content[at++])} : -1; },
                  [&](std::uint8_t b) { out.push_back(static_cast<char>(b)); });
    lzw_close(block_release);
    return out;
}

// Records each hook call as a line in `events`, in call order, and plays the user by handing out
// `answers`. A test fills `answers` first, runs the extraction, then compares the whole event
// list, so an extra or misplaced call fails as surely as a missing one.
class ArchiveHooks : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(temp.file("a"));
        std::filesystem::create_directories(temp.file("c/D"));
        DosConfig config;
        // Drive slots count from A:, so 0 is A: and 2 is C:.
        config.drives[0].host_root = temp.file("a");
        config.drives[2].host_root = temp.file("c");
        config.host_cwd = temp.file("c");
        dos_machine_reset(config);
        hooks.show_name = [this](const std::string& name) { events.push_back("show " + name); };
        hooks.report = [this](int code, const std::string& text) {
            // Logged before an answer is chosen, so reports that ask nothing show up in `events`
            // too.
            events.push_back("report " + std::to_string(code) + " " + text);
            // Code 0 asks nothing, as the installer's dialog shows nothing then.
            if (code == 0 || answers.empty()) return ExtractAnswer::none;
            // Answers are used up front first, one per question. With {no, yes}, the code 0 report
            // for ONE.TXT takes none, TWO.TXT gets the no and THREE.TXT the yes.
            ExtractAnswer answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        };
        hooks.extracted = [this](const std::string& path) {
            events.push_back("extracted " + path);
        };
    }

    TempDir temp{"archive-hooks"};
    ExtractHooks hooks;
    std::vector<ExtractAnswer> answers;
    std::vector<std::string> events;
};

TEST_F(ArchiveHooks, NamesQuestionsAndWrittenMembersGoThroughTheHooks) {
    // The stored directory SUB is dropped: the member is shown as ONE.TXT and lands directly in
    // the destination.
    write_file(temp.file("a/T.ARC"), member("SUB\\ONE.TXT", "one") + member("TWO.TXT", "two") +
                                         member("THREE.TXT", "three"));
    // Targets that already exist draw report 226; ONE.TXT has none and goes straight to report 0.
    write_file(temp.file("c/D/TWO.TXT"), "kept");
    write_file(temp.file("c/D/THREE.TXT"), "old");
    answers = {ExtractAnswer::no, ExtractAnswer::yes};
    EXPECT_EQ(extract_archive_through("A:\\T.ARC", "C:\\D", hooks), 0);
    // A refused member leaves no report 0 and no extracted line, while an accepted one gets both
    // after its question.
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "show ONE.TXT", "report 0 ONE.TXT", "extracted C:\\D\\ONE.TXT", "show TWO.TXT",
                  "report 226 TWO.TXT", "show THREE.TXT", "report 226 THREE.TXT",
                  "report 0 THREE.TXT", "extracted C:\\D\\THREE.TXT"}));
    EXPECT_EQ(read_file(temp.file("c/D/ONE.TXT")), "one");
    EXPECT_EQ(read_file(temp.file("c/D/TWO.TXT")), "kept");
    EXPECT_EQ(read_file(temp.file("c/D/THREE.TXT")), "three");
}

// A quit stops the extraction where it is and says so; the caller decides
// what a quit means.
TEST_F(ArchiveHooks, AQuitEndsTheExtractionThere) {
    write_file(temp.file("a/T.ARC"), member("ONE.TXT", "one") + member("TWO.TXT", "two"));
    write_file(temp.file("c/D/ONE.TXT"), "kept");
    answers = {ExtractAnswer::quit};
    // The destination ends in a backslash here and not in the test above; both forms must reach
    // the same directory.
    EXPECT_EQ(extract_archive_through("A:\\T.ARC", "C:\\D\\", hooks), extract_quit);
    EXPECT_EQ(events, (std::vector<std::string>{"show ONE.TXT", "report 226 ONE.TXT"}));
    EXPECT_EQ(read_file(temp.file("c/D/ONE.TXT")), "kept");
    EXPECT_FALSE(std::filesystem::exists(temp.file("c/D/TWO.TXT")));

    events.clear();
    // Retry tries the archive again, hence the second report 2. The answer none then ends the run
    // with the same result as a quit, before any member is shown.
    answers = {ExtractAnswer::retry, ExtractAnswer::none};
    EXPECT_EQ(extract_archive_through("A:\\MISSING.ARC", "C:\\D", hooks), extract_quit);
    EXPECT_EQ(events,
              (std::vector<std::string>{"report 2 A:\\MISSING.ARC", "report 2 A:\\MISSING.ARC"}));
}

}  // namespace
