// Colours, display detection, background, title and status lines.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/screen_log.h"
#include "screen_fixture.h"
#include "tests/support/test_files.h"

namespace {

using ScreenLayer = ScreenFixture;

// Sets fields of the shared screen_layer state, calls the layer and reads the result back from the
// emulated console, cursor and screen cells. The fixture resets that state before each test, so a
// test sets just what differs from the start. Line painting depends on flags kept in screen_layer,
// which is why some tests paint twice or reset after painting. The one path that ends the program
// runs in a child process and is judged by its output, its exit status and a screen log.
TEST_F(ScreenLayer, MonochromeMapping) {
    struct Case {
        std::uint8_t fg, bg, attribute;
    };
    const Case cases[] = {
        {15, 1, 0x0F},                                // white text: bright white on black
        {1, 7, 0x70},                                 // any other pair: black on light grey
        {7, 7, 0x77},                                 // equal colours: a light grey block
        {3, 3, 0x77},  {15, 15, 0x77}, {3, 0, 0x07},  // black background: grey on black
        {0, 0, 0x77},  {14, 2, 0x70},  {31, 1, 0x70},
    };
    screen_layer.colour_mode = false;
    for (const Case& c : cases) {
        set_colours(c.fg, c.bg);
        EXPECT_EQ(host::console_attribute(), c.attribute) << int(c.fg) << "," << int(c.bg);
    }
    screen_layer.colour_mode = true;
    // The attribute splits into 0x80 for blink, 0x10 for blue and 0x0E for yellow. Background 9
    // has the 8 bit set too, which falls on the blink bit.
    set_colours(16 + 14, 9);  // blink, yellow on blue
    EXPECT_EQ(host::console_attribute(), 0x9E);
}

TEST_F(ScreenLayer, DetectDisplayFromModeByteAndFirstParameter) {
    struct Case {
        std::uint8_t mode;
        const char* parameter;
        bool colour;
        std::uint16_t segment;
    };
    // Mode 7 gives monochrome at B000 whatever the parameter. In mode 3, BW changes both colour
    // and segment, while ONECOLOR turns colour off but keeps B800. The whole word must match, in
    // any case, so BWX changes nothing.
    const Case cases[] = {
        {3, nullptr, true, 0xB800},     {7, nullptr, false, 0xB000},
        {3, "BW", false, 0xB000},       {3, "bw", false, 0xB000},
        {3, "bW", false, 0xB000},       {3, "ONECOLOR", false, 0xB800},
        {3, "OneColor", false, 0xB800}, {7, "onecolor", false, 0xB000},
        {3, "BWX", true, 0xB800},       {3, "", true, 0xB800},
        {7, "BW", false, 0xB000},       {3, "COLOR", true, 0xB800},
    };
    for (const Case& c : cases) {
        host::set_bios_video_mode_byte(c.mode);
        // Start from the opposite value, so that a call which leaves the field untouched fails the
        // case.
        screen_layer.colour_mode = !c.colour;
        detect_display(c.parameter);
        EXPECT_EQ(screen_layer.colour_mode, c.colour)
            << int(c.mode) << " " << (c.parameter ? c.parameter : "-");
        EXPECT_EQ(screen_layer.video_segment, c.segment)
            << int(c.mode) << " " << (c.parameter ? c.parameter : "-");
    }
}

TEST_F(ScreenLayer, ScreenStartLooksOnlyAtTheFirstParameterAndHidesTheCursor) {
    // BW in first place would turn colour off, so colour staying on shows that the second
    // parameter is not looked at.
    char program[] = "install", first[] = "x", second[] = "BW";
    char* argv[] = {program, first, second, nullptr};
    screen_start(3, argv);
    EXPECT_TRUE(screen_layer.colour_mode);
    EXPECT_FALSE(host::bios_cursor_visible());
}

TEST_F(ScreenLayer, HiddenTriggerShowsItsMessageAndEnds) {
    TempDir directory("trigger");
    std::string log = directory.file("screens.log");
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    // The trigger ends the process, which would take the test runner with it, so it is fired in a
    // child.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        std::string error;
        // Statuses 9 and 8 tell a log that would not open from a trigger that returned; the parent
        // expects 0.
        if (!host::screen_log_open(log, error)) _exit(9);
        const char trigger[] = {hidden_trigger, '\0'};
        detect_display(trigger);
        _exit(8);  // not reached: the trigger ends the program
    }
    // The parent must drop its own write end, or read would never report the end of the output.
    // Reading to that end before waitpid also keeps the child from blocking on a full pipe.
    close(out[1]);
    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(printed, "The qorm installer engine.\n");
    EXPECT_EQ(printed.size(), 27u);  // 26 characters and the line end

    const std::vector<std::string> lines = read_lines(log);
    // Row 2 has its text at index 2 and its attributes at index 27, 25 lines further on.
    ASSERT_EQ(lines.size(), 51u);
    // A line end first, so the message stands on row 2 in white on blue.
    EXPECT_EQ(lines[2].substr(0, 26), "The qorm installer engine.");
    EXPECT_EQ(lines[27].substr(0, 4), "1F1F");
    // Each cell takes two hex digits, so offset 50 is the 26th cell, the last of the message; the
    // grey on black after it starts at cell 27.
    EXPECT_EQ(lines[27].substr(50, 6), "1F0707");
}

TEST_F(ScreenLayer, FirstBackgroundPaintTakesRow25WithoutScrolling) {
    // The title is painted first so that a scroll by one row, or a background starting on row 1,
    // would show.
    write_top_line(0, 7, "Title");
    screen_layer.background_line = std::string(80, static_cast<char>(176));
    screen_layer.background_fg = 7;
    screen_layer.background_bg = 1;
    paint_background();

    EXPECT_EQ(text_at(1, 1, 5), "Title");  // row 1 kept and nothing scrolled
    EXPECT_EQ(host::cell_attribute(1, 1), 0x70);
    for (int row = 2; row <= 25; ++row) {
        ASSERT_EQ(text_at(1, row, 80), screen_layer.background_line) << row;
        ASSERT_EQ(host::cell_attribute(80, row), 0x17) << row;
    }
    EXPECT_TRUE(screen_layer.bottom_line_in_use);

    write_at(1, 25, 15, 4, "status");
    // A different fill character proves that the second paint ran: row 24 changes while the status
    // text stays.
    screen_layer.background_line = std::string(80, static_cast<char>(177));
    paint_background();
    EXPECT_EQ(text_at(1, 25, 6), "status");  // a second paint leaves row 25 alone
    EXPECT_EQ(host::cell_character(80, 24), 177);
}

TEST_F(ScreenLayer, StatusLineIsCutTo79AndEndsInASpace) {
    host::console_goto(1, 1);
    // Text on row 1 would move or vanish if writing the last cell of row 25 scrolled the screen.
    host::console_write("row one");
    write_bottom_line(0, 3, std::string(90, 'x'));
    EXPECT_EQ(text_at(1, 25, 79), std::string(79, 'x'));
    EXPECT_EQ(host::cell_character(80, 25), ' ');
    EXPECT_EQ(host::cell_attribute(80, 25), 0x30);
    EXPECT_EQ(text_at(1, 1, 7), "row one");
    EXPECT_TRUE(screen_layer.bottom_line_in_use);
}

TEST_F(ScreenLayer, TopLineBlanksRowOneFirst) {
    // Fill the row first, so that anything not blanked behind the five letters of the title shows
    // as #.
    host::console_write(std::string(80, '#'));
    write_top_line(15, 1, "Setup");
    EXPECT_EQ(text_at(1, 1, 80), "Setup" + std::string(75, ' '));
    EXPECT_EQ(host::cell_attribute(80, 1), 0x1F);
    EXPECT_TRUE(screen_layer.top_line_in_use);
}

TEST_F(ScreenLayer, ResetScreenClosesWindowsAndClearsGreyOnBlack) {
    write_top_line(15, 1, "Setup");
    write_bottom_line(15, 1, "Status");
    // An open window and both lines in use give the reset something to undo in each field checked
    // below.
    WindowRecord window;
    init_window(window);
    open_window(window);
    reset_screen();
    EXPECT_EQ(screen_layer.window_count, 0);
    EXPECT_FALSE(screen_layer.top_line_in_use);
    EXPECT_FALSE(screen_layer.bottom_line_in_use);
    for (int row = 1; row <= 25; ++row) {
        ASSERT_EQ(text_at(1, row, 80), std::string(80, ' '));
        ASSERT_EQ(host::cell_attribute(40, row), 0x07);
    }
}

TEST_F(ScreenLayer, CentreOffset) {
    // Half of the free width, rounded down: (40 - 3) / 2 is 18.
    EXPECT_EQ(centre_offset(40, "abc"), 18);
    EXPECT_EQ(centre_offset(5, ""), 2);
    EXPECT_EQ(centre_offset(10, "abcdefghijkl"), 255);  // -1 as a byte
    EXPECT_EQ(centre_offset(10, "abcdefghijk"), 0);     // -1/2 rounds toward zero
}

TEST_F(ScreenLayer, CursorOnAndOffFlipOnlyBit5) {
    // Bit 5 of the start line hides the cursor: 0x0B becomes 0x2B and back, so the shape survives
    // being hidden.
    host::bios_set_cursor_shape({0x0B, 0x0C});
    cursor_off();
    EXPECT_EQ(host::bios_get_cursor_shape(0).start_line, 0x2B);
    EXPECT_EQ(host::bios_get_cursor_shape(0).end_line, 0x0C);
    cursor_on();
    EXPECT_EQ(host::bios_get_cursor_shape(0).start_line, 0x0B);
}

}  // namespace
