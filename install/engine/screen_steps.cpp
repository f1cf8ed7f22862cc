// The screen steps: background, title and status lines, texts, pop-up
// windows, and the viewer's colours.
#include "install/engine/script_args.h"
#include "install/engine/step_handlers.h"
#include "install/screen/screen_layer.h"

void step_background(EngineState& state) {
    screen_layer.background_line = next_arg_string(state);
    screen_layer.top_line_in_use = false;
    screen_layer.bottom_line_in_use = false;
    screen_layer.background_fg = next_arg_byte(state);
    screen_layer.background_bg = next_arg_byte(state);
    close_all_windows();
    paint_background();
    // step_repaint does nothing until this is set, so a REPAINT that runs before the first
    // BACKGROUND leaves the screen alone.
    state.background_set = true;
}

void step_clearscreen(EngineState&) {
    reset_screen();
}

void step_repaint(EngineState& state) {
    if (!state.background_set) return;
    close_all_windows();
    paint_background();
}

void step_topline(EngineState& state) {
    // The bytes are read into locals because C++ does not fix the order in which call arguments
    // are evaluated; read inside the call, the two colours could be swapped. The string may stay
    // there, since it advances string_index and not pool_index.
    const std::uint8_t fg = next_arg_byte(state);
    const std::uint8_t bg = next_arg_byte(state);
    write_top_line(fg, bg, next_arg_string(state));
}

void step_bottomline(EngineState& state) {
    const std::uint8_t fg = next_arg_byte(state);
    const std::uint8_t bg = next_arg_byte(state);
    write_bottom_line(fg, bg, next_arg_string(state));
}

void step_text(EngineState& state) {
    const std::uint8_t column = next_arg_byte(state);
    const std::uint8_t row = next_arg_byte(state);
    const std::uint8_t fg = next_arg_byte(state);
    const std::uint8_t bg = next_arg_byte(state);
    write_at(column, row, fg, bg, next_arg_string(state));
}

// With six windows open the step reads nothing, so a later CLOSEWINDOW
// closes the sixth.
void step_window(EngineState& state) {
    // The test comes before any read, so neither pool_index nor string_index moves when the step
    // is passed over.
    if (screen_layer.window_count + 1 > max_windows) return;
    WindowRecord window;
    init_window(window);
    window.column = next_arg_byte(state);
    window.row = next_arg_byte(state);
    window.width = next_arg_byte(state);
    window.height = next_arg_byte(state);
    window.fill_colour = next_arg_byte(state);
    window.frame_colour = next_arg_byte(state);
    // Only the value 1 turns the frame or the shadow on; 0, 2 or any other byte leaves it off.
    window.has_frame = next_arg_byte(state) == 1;
    window.has_shadow = next_arg_byte(state) == 1;
    // The frame characters go into the shared screen_layer and not into this window's record, so
    // each WINDOW step that opens a window replaces the set left by the one before.
    FrameChars& frame = screen_layer.frame_chars;
    frame.top_left = next_arg_byte(state);
    frame.top_right = next_arg_byte(state);
    frame.bottom_left = next_arg_byte(state);
    frame.bottom_right = next_arg_byte(state);
    // One pool byte is repeated to 80 characters. With it the step takes 15 pool bytes in all, and
    // their order here is the order a script must store them in.
    frame.horizontal_line = std::string(80, static_cast<char>(next_arg_byte(state)));
    frame.left_side = next_arg_byte(state);
    frame.right_side = next_arg_byte(state);
    window.title = next_arg_string(state);
    window.footer = next_arg_string(state);
    open_window(window);
}

void step_closewindow(EngineState&) {
    close_top_window();
}

void step_clearwindow(EngineState&) {
    clear_top_window();
}

// Nothing is drawn here. viewer_settings copies these colours when a VIEW step runs, so they
// affect only the VIEW steps that come later.
void step_viewcolours(EngineState& state) {
    state.viewer_text_fg = next_arg_byte(state);
    state.viewer_text_bg = next_arg_byte(state);
}

void step_statuscolours(EngineState& state) {
    state.viewer_status_fg = next_arg_byte(state);
    state.viewer_status_bg = next_arg_byte(state);
}
