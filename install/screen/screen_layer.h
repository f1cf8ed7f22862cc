// The installer's screen layer: colour or monochrome attributes, the
// background pattern, the title and status lines, a stack of up to six
// pop-up windows that put back the cells they cover, and the cursor shape.
// Positions are (column, row) from 1; texts are bytes of code page 437.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Characters of every window frame; one set for all windows, replaced by
// every WINDOW step.
struct FrameChars {
    std::uint8_t top_left = ' ';
    std::uint8_t top_right = ' ';
    std::uint8_t bottom_left = ' ';
    std::uint8_t bottom_right = ' ';
    std::string horizontal_line = std::string(80, ' ');
    std::uint8_t left_side = 221;   // left half block
    std::uint8_t right_side = 222;  // right half block
};

// One pop-up window, choice button or error dialog box.
struct WindowRecord {
    std::uint8_t column = 22;       // leftmost column of the interior
    std::uint8_t row = 5;           // top row of the interior
    std::uint8_t width = 40;        // interior width
    std::uint8_t height = 10;       // interior height
    std::uint8_t fill_colour = 15;  // interior colour, foreground and background
    std::uint8_t frame_colour = 0;  // background of frame, title and footer
    bool has_frame = false;
    bool has_shadow = true;
    std::string title;   // at most 80 characters
    std::string footer;  // at most 80 characters
    // The cells the window covered (saved rectangle, row after row, two bytes
    // a cell), from draw_window to restore_window; none while not drawn.
    std::optional<std::vector<std::uint8_t>> saved_cells;
};

// Where a window lies, worked out the same way for drawing and restoring.
struct WindowGeometry {
    int left = 0, top = 0, right = 0, bottom = 0;  // outer box
    int saved_columns = 0, saved_rows = 0;         // saved rectangle from (left, top)
};

constexpr int max_windows = 6;

// The layer's one state, for the life of the program.
struct ScreenLayerState {
    bool colour_mode = true;
    std::uint16_t video_segment = 0xB800;
    std::string background_line = std::string(80, ' ');  // at most 80; [0] is the shadow character
    std::uint8_t background_fg = 7;
    std::uint8_t background_bg = 0;
    bool top_line_in_use = false;
    bool bottom_line_in_use = false;
    FrameChars frame_chars;
    std::array<WindowRecord, max_windows> window_stack;  // slot 1 is window_stack[0]
    std::uint8_t window_count = 0;
};

extern ScreenLayerState screen_layer;

// 80 full blocks (219) and 80 spaces.
extern const std::string solid_line;
extern const std::string blank_line;

// The hidden trigger of detect_display: a first parameter of exactly this
// character shows the stored message and ends the program.
constexpr char hidden_trigger = '@';

// Sets the initial state above; once at start, before detect_display.
void init_screen_layer();

// Chooses video buffer and attribute mode from the BIOS video mode byte and
// the first command-line parameter (nullptr when there is none): "BW" (any
// case) is monochrome with the B000h buffer, "ONECOLOR" monochrome with the
// buffer as detected, the hidden trigger shows its message and ends the
// program with exit code 0.
void detect_display(const char* first_parameter);

// The screen part of the installer's start: init_screen_layer, cursor_off,
// window_count 0, detect_display with argv[1] (other parameters are ignored).
// The display backend must be started before (host::start_display).
void screen_start(int argc, char** argv);

// Sets the current attribute; monochrome mapping when colour_mode is false.
void set_colours(std::uint8_t fg, std::uint8_t bg);

// The attribute set_colours would give (fg of 16 or more blinks).
std::uint8_t colours_attribute(std::uint8_t fg, std::uint8_t bg);

// Show or hide the cursor through its shape (bit 5 of the start line).
void cursor_on();
void cursor_off();

// Paints every free row with background_line; the first paint also takes
// row 25, writing its last cell without scrolling.
void paint_background();

// Closes all windows, clears the screen grey on black, clears both line flags.
void reset_screen();

void write_top_line(std::uint8_t fg, std::uint8_t bg, std::string_view text);
// Row 25: the text cut to 79 characters; column 80 a space in the same colours.
void write_bottom_line(std::uint8_t fg, std::uint8_t bg, std::string_view text);
void write_at(std::uint8_t column, std::uint8_t row, std::uint8_t fg, std::uint8_t bg,
              std::string_view text);

// Writes `ch` into column 80 of row 25 without scrolling, in the attribute
// of the neighbour cell (a cell just written in the wanted colours).
void fill_last_cell(std::uint8_t ch, std::uint8_t neighbour_column, std::uint8_t neighbour_row);

void init_window(WindowRecord& window);
WindowGeometry window_geometry(const WindowRecord& window);
// Saves the cells under the window (outer box plus shadow), then draws it.
void draw_window(WindowRecord& window);
// Puts the saved cells back and releases them; nothing when none are saved.
void restore_window(WindowRecord& window);
// Repaints the interior only.
void refill_window(const WindowRecord& window);

// Pushes and draws; ignored when six windows are open.
void open_window(const WindowRecord& window);
void close_top_window();
void close_all_windows();
void clear_top_window();

// (width - length of text) / 2, rounded toward zero, as a byte.
std::uint8_t centre_offset(std::uint8_t width, std::string_view text);
