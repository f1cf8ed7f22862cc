// The choice screen: button layout and colours, the keys that move the
// highlight, and the screen put back as it was.
#include "install/screen/choice_screen.h"

#include <gtest/gtest.h>

#include "host/console_writer.h"
#include "host/keyboard.h"
#include "tests/install/fixtures/recording_backend.h"

namespace {

class ChoiceScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::reset_video_memory();
        host::reset_console_writer();
        host::reset_keyboard();
        init_screen_layer();
        // A background of letters in changing colours, so that a cell put back
        // wrongly shows.
        for (int row = 1; row <= 24; ++row) {
            for (int column = 1; column <= 80; ++column) {
                host::console_goto(column, row);
                host::console_set_attribute(static_cast<std::uint8_t>((column + row) % 128));
                host::console_write_char(static_cast<std::uint8_t>('a' + (column * 7 + row) % 26));
            }
        }
        before = host::video_memory().bytes;
    }
    void TearDown() override {
        host::set_display_backend(nullptr);
        host::reset_keyboard();
    }

    int run(const ChoiceHeader& header, int count, std::string_view keys) {
        backend = std::make_unique<RecordingBackend>(keys);
        host::set_display_backend(backend.get());
        items.assign(static_cast<std::size_t>(count), ChoiceItem{});
        for (int i = 0; i < count; ++i) items[i].label = std::string(1, static_cast<char>('A' + i));
        const int chosen = run_choice_screen(header, items);
        EXPECT_FALSE(backend->keys_left());
        return chosen;
    }

    ScreenBytes before;
    std::unique_ptr<RecordingBackend> backend;
    std::vector<ChoiceItem> items;
};

// The header the installer's own yes/no questions use.
const ChoiceHeader yes_no = choice_header_from({30, 16, 7, 3, 0, 5, 0, 7, 8, 0, 30});

TEST_F(ChoiceScreenTest, ButtonsOfTheYesNoHeader) {
    EXPECT_EQ(run(yes_no, 2, "<Enter>"), 0);
    const ScreenBytes& shown = backend->screens.at(0);
    for (int row = 16; row <= 18; ++row) {
        for (int column = 30; column <= 36; ++column) {
            // Highlighted: magenta, the label black on magenta.
            const bool label = row == 17 && column == 30;
            EXPECT_EQ(screen_attribute(shown, column, row), label ? 0x50 : 0x55)
                << column << "," << row;
        }
        for (int column = 45; column <= 51; ++column) {
            const bool label = row == 17 && column == 45;
            EXPECT_EQ(screen_attribute(shown, column, row), label ? 0x70 : 0x77)
                << column << "," << row;
        }
        // The gap and the cells round the buttons stay as they were: no frame.
        for (int column : {29, 37, 44, 52}) {
            EXPECT_EQ(screen_attribute(shown, column, row), screen_attribute(before, column, row));
        }
    }
    EXPECT_EQ(screen_character(shown, 30, 17), 'A');
    EXPECT_EQ(screen_character(shown, 45, 17), 'B');
    EXPECT_EQ(screen_character(shown, 30, 16), ' ');
    for (int column = 29; column <= 52; ++column) {
        EXPECT_EQ(screen_attribute(shown, column, 15), screen_attribute(before, column, 15));
        EXPECT_EQ(screen_attribute(shown, column, 19), screen_attribute(before, column, 19));
    }
    EXPECT_EQ(host::video_memory().bytes, before);
}

TEST_F(ChoiceScreenTest, KeysMoveTheHighlightWithinTheEnds) {
    struct Case {
        std::uint8_t layout;
        int count;
        const char* keys;
        int chosen;
    };
    const Case cases[] = {
        {0, 2, "<Right><Enter>", 1},
        {0, 2, "<Left><Enter>", 0},                 // no wrap at the first
        {0, 3, "<Right><Right><Right><Enter>", 2},  // nor at the last
        {0, 3, "<Right><Right><Left><Enter>", 1},
        {0, 3, "M<Enter>", 1},                  // M is Right's twin
        {0, 3, "MMK<Enter>", 1},                // K is Left's
        {0, 3, "<Down><Up>P<Enter>", 0},        // a row ignores Up and Down
        {0, 2, "<Esc><Right><Esc><Enter>", 1},  // ESC does not leave
        {1, 3, "<Down><Down><Enter>", 2},
        {1, 3, "PPH<Enter>", 1},          // P and H: Down and Up
        {1, 3, "<Up><Right><Enter>", 0},  // a column ignores Left and Right
        {1, 1, "<Down><Esc><Enter>", 0},
    };
    for (const Case& c : cases) {
        ChoiceHeader header = yes_no;
        header.layout = c.layout;
        if (c.layout == 1) {  // a column from row 2: rows 2-4, 6-8, 10-12
            header.first_row = 2;
            header.gap = 1;
        }
        EXPECT_EQ(run(header, c.count, c.keys), c.chosen) << c.keys;
        EXPECT_EQ(host::video_memory().bytes, before) << c.keys;
    }
}

TEST_F(ChoiceScreenTest, ColumnLayoutStacksButtonsWithTheGap) {
    ChoiceHeader header = choice_header_from({10, 3, 5, 2, 15, 1, 0, 3, 1, 1, 30});
    EXPECT_EQ(run(header, 3, "<Down><Enter>"), 1);
    const ScreenBytes& moved = backend->screens.at(1);
    // Button 2 at rows 6-7 is highlighted; rows 5 and 8 are the gaps.
    EXPECT_EQ(screen_attribute(moved, 10, 3), 0x33);
    EXPECT_EQ(screen_attribute(moved, 11, 6), 0x11);
    EXPECT_EQ(screen_attribute(moved, 10, 7), 0x1F);  // label row 6 + 2 / 2
    EXPECT_EQ(screen_character(moved, 10, 7), 'B');
    EXPECT_EQ(screen_attribute(moved, 10, 5), screen_attribute(before, 10, 5));
    EXPECT_EQ(screen_attribute(moved, 10, 8), screen_attribute(before, 10, 8));
    EXPECT_EQ(screen_attribute(moved, 10, 9), 0x33);
}

TEST_F(ChoiceScreenTest, HighlightFrameOverANeighbourIsPutBack) {
    screen_layer.frame_chars.top_left = '+';
    screen_layer.frame_chars.horizontal_line = std::string(80, '-');
    // Gap 0: the frame of a highlighted button lies on its neighbours' edges.
    ChoiceHeader header = choice_header_from({20, 10, 6, 1, 15, 4, 0, 7, 0, 0, 2});
    EXPECT_EQ(run(header, 3, "<Right><Right><Left><Enter>"), 1);

    const ScreenBytes& first = backend->screens.at(0);
    EXPECT_EQ(screen_character(first, 19, 9), '+');   // frame round button 1
    EXPECT_EQ(screen_character(first, 26, 10), 222);  // its right side on button 2
    const ScreenBytes& second = backend->screens.at(1);
    EXPECT_EQ(screen_character(second, 25, 10), 221);  // button 2's left side on button 1
    const ScreenBytes& third = backend->screens.at(2);
    // Button 3 highlighted: button 1 is whole again, button 2 shows its
    // own label and fill up to the frame of button 3.
    for (int column = 20; column <= 25; ++column) {
        EXPECT_EQ(screen_attribute(third, column, 10), column == 20 ? 0x70 : 0x77) << column;
        EXPECT_EQ(screen_character(third, column, 9), screen_character(before, column, 9));
    }
    EXPECT_EQ(screen_character(third, 26, 10), 'B');
    EXPECT_EQ(screen_character(third, 31, 10), 221);
    // Button 2 was chosen with its frame over button 1: still all put back.
    EXPECT_EQ(host::video_memory().bytes, before);
}

TEST_F(ChoiceScreenTest, TargetsAndAnEmptyList) {
    EXPECT_EQ(choice_target(0, 40), 40);
    EXPECT_EQ(choice_target(2, 10), 510);
    EXPECT_EQ(choice_target(250, 0), 62500);
    EXPECT_EQ(choice_target(251, 0), -1);
    EXPECT_EQ(choice_target(255, 255), -1);

    std::vector<ChoiceItem> none;
    EXPECT_EQ(run_choice_screen(yes_no, none), -1);
    EXPECT_EQ(host::video_memory().bytes, before);
}

}  // namespace
