// Window geometry, drawing, and putting back exactly the covered cells.
#include <gtest/gtest.h>

#include <vector>

#include "screen_fixture.h"

namespace {

using Window = ScreenFixture;

// Paints windows into video memory and checks the characters, attributes and saved bytes that
// result. Two routes are covered: draw_window and restore_window keep the covered cells in the
// caller's own record, while open_window and close_top_window work on the stack in screen_layer,
// whose count and records the tests read directly. On both routes overlapping windows have to come
// off in the reverse of the order they went on, because a later window's saved rectangle can hold
// cells of an earlier one. Positions and sizes given to the records describe the interior; frame
// and shadow lie outside it.
WindowRecord make_window(int column, int row, int width, int height, bool frame, bool shadow) {
    WindowRecord window;
    // Title, footer and saved cells keep what init_window leaves, so a test that needs them sets
    // them afterwards.
    init_window(window);
    window.column = static_cast<std::uint8_t>(column);
    window.row = static_cast<std::uint8_t>(row);
    window.width = static_cast<std::uint8_t>(width);
    window.height = static_cast<std::uint8_t>(height);
    window.has_frame = frame;
    window.has_shadow = shadow;
    // Fill and frame colours differ, so an expected attribute shows which part painted a cell:
    // 0x11 for the interior, 0x3F for a frame row.
    window.fill_colour = 1;
    window.frame_colour = 3;
    return window;
}

// Copies the whole of video memory, so comparing two snapshots also catches a stray write far from
// any window.
std::vector<std::uint8_t> screen_bytes() {
    const auto& bytes = host::video_memory().bytes;
    return {bytes.begin(), bytes.end()};
}

// The record is first moved away from the defaults, with a title and four saved bytes, so the
// checks prove that init_window resets a used record and drops its saved cells.
TEST_F(Window, InitWindowDefaults) {
    WindowRecord window = make_window(1, 1, 1, 1, true, false);
    window.title = "t";
    window.saved_cells.emplace(4, 0);
    init_window(window);
    EXPECT_EQ(window.column, 22);
    EXPECT_EQ(window.row, 5);
    EXPECT_EQ(window.width, 40);
    EXPECT_EQ(window.height, 10);
    EXPECT_EQ(window.fill_colour, 15);
    EXPECT_EQ(window.frame_colour, 0);
    EXPECT_FALSE(window.has_frame);
    EXPECT_TRUE(window.has_shadow);
    EXPECT_TRUE(window.title.empty());
    EXPECT_FALSE(window.saved_cells.has_value());
}

// A frame adds one column and one row on both sides, a shadow one more on the right and below.
// With both, 10 x 4 becomes 10 + 2 + 1 = 13 columns by 4 + 2 + 1 = 7 rows. Only the frame moves
// the top left corner.
TEST_F(Window, SavedRectangleSizes) {
    struct Case {
        bool frame, shadow;
        int columns, rows;
    };
    // Interior 10 x 4 at (20, 8).
    for (Case c : {Case{true, true, 13, 7}, Case{false, false, 10, 4}, Case{true, false, 12, 6},
                   Case{false, true, 11, 5}}) {
        WindowRecord window = make_window(20, 8, 10, 4, c.frame, c.shadow);
        WindowGeometry g = window_geometry(window);
        EXPECT_EQ(g.saved_columns, c.columns);
        EXPECT_EQ(g.saved_rows, c.rows);
        EXPECT_EQ(g.left, c.frame ? 19 : 20);
        EXPECT_EQ(g.top, c.frame ? 7 : 8);
        draw_window(window);
        ASSERT_TRUE(window.saved_cells.has_value());
        // Two bytes are kept for a cell, its character and its attribute: 13 x 7 cells take 182
        // bytes.
        EXPECT_EQ(window.saved_cells->size(), static_cast<std::size_t>(c.columns * c.rows * 2));
        restore_window(window);
        EXPECT_FALSE(window.saved_cells.has_value());
    }
}

TEST_F(Window, FramedWindowWithTitleFooterAndShadow) {
    screen_layer.background_line = std::string(80, static_cast<char>(177));
    // The order is top left, top right, bottom left and bottom right corner, then the horizontal
    // line, then the left and right sides.
    screen_layer.frame_chars = {201, 187, 200, 188, std::string(80, static_cast<char>(205)),
                                186, 186};
    WindowRecord window = make_window(20, 8, 10, 4, true, true);
    window.title = "Title";
    window.footer = "Foot";
    draw_window(window);

    // Interior: spaces in the fill colour.
    EXPECT_EQ(text_at(20, 8, 10), std::string(10, ' '));
    // Cell (29, 11) is the last one of the interior: 20 + 10 - 1 and 8 + 4 - 1.
    EXPECT_EQ(host::cell_attribute(29, 11), 0x11);
    // Frame rows: corners, the horizontal line, title and footer from left + 1.
    EXPECT_EQ(text_at(19, 7, 12), "\xC9Title\xCD\xCD\xCD\xCD\xCD\xBB");
    // The literal is split because a hex escape takes every hex digit that follows, and the F of
    // "Foot" would be read as part of it.
    EXPECT_EQ(text_at(19, 12, 12),
              "\xC8"
              "Foot\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    EXPECT_EQ(host::cell_attribute(19, 7), 0x3F);
    // Sides other than the half blocks stay white on the frame colour.
    EXPECT_EQ(host::cell_character(19, 9), 186);
    EXPECT_EQ(host::cell_character(30, 9), 186);
    EXPECT_EQ(host::cell_attribute(30, 9), 0x3F);
    // Shadow: the background pattern in dark grey below and to the right.
    EXPECT_EQ(text_at(20, 13, 12), std::string(12, static_cast<char>(177)));
    EXPECT_EQ(host::cell_attribute(20, 13), 0x08);
    // The right frame side is column 30, so the shadow column is 31; it runs from one row below
    // the frame's top, row 8, to the shadow row 13.
    for (int row = 8; row <= 13; ++row) {
        EXPECT_EQ(host::cell_character(31, row), 177) << row;
        EXPECT_EQ(host::cell_attribute(31, row), 0x08) << row;
    }
    EXPECT_EQ(host::cell_character(19, 13), ' ');  // the shadow starts one column in
    EXPECT_EQ(host::cell_character(31, 7), ' ');   // and one row down
}

// With side characters 221 and 222 the frame colour moves to the foreground: colour 4 gives 0x74
// on a side, but 0x4F on a frame row, where it is the background.
TEST_F(Window, HalfBlockSidesTakeTheFrameColourOnGrey) {
    WindowRecord window = make_window(10, 5, 6, 2, true, false);
    window.frame_colour = 4;
    draw_window(window);
    EXPECT_EQ(host::cell_character(9, 5), 221);
    EXPECT_EQ(host::cell_character(16, 6), 222);
    EXPECT_EQ(host::cell_attribute(9, 5), 0x74);
    EXPECT_EQ(host::cell_attribute(9, 4), 0x4F);  // frame row: white on the frame colour
}

TEST_F(Window, FillColour15IsSolidAnyOtherIsSpaces) {
    WindowRecord white = make_window(5, 5, 4, 2, false, false);
    white.fill_colour = 15;
    draw_window(white);
    EXPECT_EQ(text_at(5, 5, 4), std::string(4, static_cast<char>(219)));
    // The solid block is drawn in foreground 15, and the background keeps 15 & 7 = 7, which gives
    // 0x7F.
    EXPECT_EQ(host::cell_attribute(5, 6), 0x7F);
    WindowRecord dark = make_window(20, 5, 4, 2, false, false);
    dark.fill_colour = 9;  // background takes only the low three bits
    draw_window(dark);
    EXPECT_EQ(text_at(20, 5, 4), "    ");
    // Foreground 9 stays whole while the background becomes 9 & 7 = 1.
    EXPECT_EQ(host::cell_attribute(20, 5), 0x19);
}

TEST_F(Window, NestedAndOverlappingWindowsRestoreEveryByte) {
    scatter_screen();
    screen_layer.background_line = "\xB0\xB1";  // a short pattern: shadow rows draw what there is
    std::vector<std::vector<std::uint8_t>> before;
    const WindowRecord windows[] = {
        make_window(5, 3, 30, 10, true, true),   make_window(20, 8, 30, 8, false, true),
        make_window(25, 2, 10, 20, true, false), make_window(2, 20, 76, 3, true, true),
        make_window(40, 10, 1, 1, false, false), make_window(60, 5, 15, 12, true, true)};
    for (const WindowRecord& window : windows) {
        // The snapshot is taken before the window opens, so before[i] is what closing window i has
        // to bring back.
        before.push_back(screen_bytes());
        open_window(window);
    }
    EXPECT_EQ(screen_layer.window_count, 6);
    while (screen_layer.window_count > 0) {
        // The index is read first because close_top_window lowers the count.
        std::size_t top = screen_layer.window_count - 1;
        close_top_window();
        ASSERT_EQ(screen_bytes(), before[top]) << "after closing window " << top + 1;
    }
    close_top_window();  // none open: nothing happens
    EXPECT_EQ(screen_bytes(), before[0]);
}

// The stack holds six windows. A further open_window must leave both the count and the screen
// untouched, rather than paint a window that could not be closed.
TEST_F(Window, SeventhWindowIsNotOpened) {
    for (int i = 0; i < 6; ++i) open_window(make_window(2 + i * 10, 2, 5, 5, false, false));
    std::vector<std::uint8_t> six_open = screen_bytes();
    open_window(make_window(30, 15, 10, 5, true, true));
    EXPECT_EQ(screen_layer.window_count, 6);
    EXPECT_EQ(screen_bytes(), six_open);
}

// The two rectangles share columns 24 to 31 and rows 7 to 12, so the second record saves part of
// the first window. Restoring the first one earlier would let the second put those window cells
// back on the screen.
TEST_F(Window, WindowsOutsideTheStackRestoreLaterOneFirst) {
    scatter_screen();
    std::vector<std::uint8_t> start = screen_bytes();
    WindowRecord first = make_window(10, 5, 20, 6, true, true);
    WindowRecord second = make_window(25, 8, 20, 6, true, true);
    draw_window(first);
    draw_window(second);
    restore_window(second);
    restore_window(first);
    EXPECT_EQ(screen_bytes(), start);
    restore_window(first);  // no saved cells: nothing happens
    EXPECT_EQ(screen_bytes(), start);
}

// The frame, the title and the saved cells have to survive the clearing, or the later close could
// not bring the background back.
TEST_F(Window, ClearTopWindowRepaintsOnlyTheInterior) {
    WindowRecord window = make_window(10, 5, 8, 3, true, true);
    window.title = "T";
    open_window(window);
    write_at(10, 5, 15, 0, "written");
    clear_top_window();
    EXPECT_EQ(text_at(10, 5, 8), std::string(8, ' '));
    EXPECT_EQ(host::cell_attribute(10, 5), 0x11);
    EXPECT_EQ(host::cell_character(10, 4), 'T');
    ASSERT_TRUE(screen_layer.window_stack[0].saved_cells.has_value());
    close_all_windows();
    EXPECT_EQ(screen_layer.window_count, 0);
    // Eleven columns from 9 cover the frame, the interior and the shadow column: 8 + 2 + 1.
    EXPECT_EQ(text_at(9, 4, 11), std::string(11, ' '));
}

}  // namespace
