// The error dialog: its box, title, code and explanation lines, the keys
// each prompt accepts and the answers, and the screen put back afterwards.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/bios_video.h"
#include "host/console_writer.h"
#include "host/display_backend.h"
#include "host/key_notation.h"
#include "host/keyboard.h"
#include "host/video_memory.h"
#include "install/engine/engine_state.h"
#include "install/engine/error_dialog.h"
#include "install/engine/interpreter.h"
#include "install/screen/screen_layer.h"

namespace {

// Gives keys from a list and records the screen each time one is wanted,
// which is when the dialog is fully drawn.
class RecordingBackend : public host::DisplayBackend {
  public:
    explicit RecordingBackend(std::vector<std::vector<std::uint8_t>> keys)
        : keys_(std::move(keys)) {}
    void present() override {}
    bool next_key(std::vector<std::uint8_t>& bytes) override {
        const std::uint8_t* cells = host::video_buffer(0xB800);
        screens.emplace_back(cells, cells + 4000);
        if (used >= keys_.size()) return false;
        bytes.insert(bytes.end(), keys_[used].begin(), keys_[used].end());
        ++used;
        return true;
    }
    bool key_waiting() override { return used < keys_.size(); }
    void pause(unsigned) override {}
    void bell() override {}
    void suspend() override {}
    void resume() override {}
    void shutdown() override {}

    std::vector<std::vector<std::uint8_t>> screens;  // the video buffer, one per key asked for
    std::size_t used = 0;

  private:
    std::vector<std::vector<std::uint8_t>> keys_;
};

class ErrorDialogTest : public ::testing::Test {
  protected:
    // Shows the dialog on a fresh screen with `keys` (key notation) to press.
    int show(int code, const std::string& text, const std::string& keys) {
        const host::KeyNotationResult parsed = host::parse_key_notation(keys);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        backend_ = std::make_unique<RecordingBackend>(parsed.keys);
        host::set_display_backend(backend_.get());
        host::reset_keyboard();
        host::reset_video_memory();
        host::reset_console_writer();
        host::reset_bios_video();
        init_screen_layer();
        script_image() = blank_script_image();
        return error_dialog(code, text);
    }
    void TearDown() override { host::set_display_backend(nullptr); }

    // Row r of the screen as the dialog showed it.
    std::string shown(int row) const {
        std::string text;
        for (int column = 1; column <= 80; ++column) {
            text.push_back(
                static_cast<char>(backend_->screens.at(0).at((row - 1) * 160 + (column - 1) * 2)));
        }
        return text;
    }
    // The attribute the dialog showed at (column, row).
    int shown_attribute(int column, int row) const {
        return backend_->screens.at(0).at((row - 1) * 160 + (column - 1) * 2 + 1);
    }
    std::size_t keys_used() const { return backend_->used; }

    std::unique_ptr<RecordingBackend> backend_;
};

TEST_F(ErrorDialogTest, CodeZeroShowsNothing) {
    EXPECT_EQ(show(0, "anything", ""), answer_none);
    EXPECT_TRUE(backend_->screens.empty());
}

TEST_F(ErrorDialogTest, FileTitleCodeAndExplanation) {
    EXPECT_EQ(show(2, "C:\\QORM\\QORM32.EXE", "<Enter><Esc>"), answer_quit);
    EXPECT_EQ(keys_used(), 2u);  // Enter did nothing
    const std::string title = "Cannot locate file: C:\\QORM\\QORM32.EXE";
    const int offset = (75 - static_cast<int>(title.size())) / 2;
    EXPECT_EQ(shown(17).substr(2 + offset, title.size()), title);
    EXPECT_EQ(shown(17).substr(2, offset), std::string(offset, ' '));
    EXPECT_EQ(shown(19).substr(5, 68),
              "INSTALL can not find the file shown above. As this file is important");
    EXPECT_EQ(shown(21).substr(5, 54), "files on your installation disk and run INSTALL again.");
    EXPECT_EQ(shown(22).substr(73, 2), "2 ");
    EXPECT_NE(shown(23).find("Press ESC to quit"), std::string::npos);
    // Title and prompt white on the red frame; the interior light grey
    // throughout, its texts black on it.
    EXPECT_EQ(shown_attribute(3 + offset, 17), 0x4F);
    EXPECT_EQ(shown_attribute(40, 23), 0x4F);
    EXPECT_EQ(shown_attribute(3, 18), 0x77);
    EXPECT_EQ(shown_attribute(77, 22), 0x77);
    EXPECT_EQ(shown_attribute(6, 19), 0x70);
}

// "File already exists: " is 21 characters: a title of up to 75 fits the
// box, a longer one keeps 74 characters and gets "...".
TEST_F(ErrorDialogTest, LongTitleIsCutWithDots) {
    for (std::size_t length : {54u, 55u, 70u}) {
        const std::string text(length, 'F');
        show(226, text, "<Esc>");
        const std::string title = "File already exists: " + text;
        const std::string expected = title.size() > 75 ? title.substr(0, 74) + "..." : title;
        EXPECT_EQ(shown(17).substr(2, expected.size()), expected) << length;
        EXPECT_EQ(shown(17)[2 + expected.size()], ' ') << length;
    }
}

TEST_F(ErrorDialogTest, OnlySomeCodesNameTheirText) {
    show(5, "C:\\X", "<Esc>");
    EXPECT_NE(shown(17).find("Access denied"), std::string::npos);
    EXPECT_EQ(shown(17).find("C:\\X"), std::string::npos);
    show(11, "", "<Esc>");
    EXPECT_NE(shown(17).find("Unrecognized Error"), std::string::npos);
    EXPECT_EQ(shown(22).substr(73, 2), "11");

    const std::pair<int, bool> cases[] = {{2, true},    {220, true},  {222, true},
                                          {226, true},  {227, true},  {3, false},
                                          {221, false}, {225, false}, {160, false}};
    for (const auto& [code, named] : cases) {
        show(code, "THE.TXT", "<Esc>");
        EXPECT_EQ(shown(17).find(" THE.TXT") != std::string::npos, named) << code;
    }
}

TEST_F(ErrorDialogTest, RequiredSpaceInTheTopCorner) {
    engine_state().required_space = 200000;
    show(221, "", "<Esc>");
    EXPECT_EQ(shown(17).substr(67, 6), "200000");
    EXPECT_EQ(shown_attribute(68, 17), 0x4F);  // white on the red frame
    EXPECT_EQ(shown_attribute(74, 22), 0x70);  // the code: black on light grey
}

TEST_F(ErrorDialogTest, KeysAndAnswers) {
    struct Case {
        int code;
        const char* keys;
        int answer;
        std::size_t used;
    };
    const Case cases[] = {
        {150, "<Enter>", answer_retry, 1},
        {150, "x<Esc>", answer_quit, 2},
        {226, "<Enter>n", answer_no, 2},
        {226, "Y", answer_yes, 1},
        {227, "<Enter>y", answer_yes, 2},
        {227, "N", answer_no, 1},
        {222, "<Enter>", answer_retry, 1},
        {160, "<F1>", answer_retry, 1},  // the 0 byte of F1 ends it
        {160, "<Esc>", answer_quit, 1},
        {2, "y<F1><Esc>", answer_quit, 3},  // Y means nothing here, nor F1's two bytes
        {11, "<Enter><Esc>", answer_quit, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(show(c.code, "", c.keys), c.answer) << c.code << " " << c.keys;
        EXPECT_EQ(keys_used(), c.used) << c.code << " " << c.keys;
    }
}

TEST_F(ErrorDialogTest, CoveredCellsComeBack) {
    const host::KeyNotationResult parsed = host::parse_key_notation("<Esc>");
    RecordingBackend backend(parsed.keys);
    host::set_display_backend(&backend);
    host::reset_keyboard();
    host::reset_video_memory();
    init_screen_layer();
    script_image() = blank_script_image();
    for (int row = 16; row <= 24; ++row)
        write_at(1, row, 3, 1, std::string(79, static_cast<char>('a' + row)));
    std::vector<std::uint8_t> before(host::video_buffer(0xB800), host::video_buffer(0xB800) + 4000);
    error_dialog(3, "");
    std::vector<std::uint8_t> after(host::video_buffer(0xB800), host::video_buffer(0xB800) + 4000);
    EXPECT_EQ(before, after);
    EXPECT_EQ(backend.screens.size(), 1u);
}

}  // namespace
