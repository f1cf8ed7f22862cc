// The choice screen: a row or a column of up to ten buttons over which the
// user moves a highlight with the arrow keys and chooses one with ENTER.
// This is the screen side; the MENU step reads the header and the items from
// the script and hands them here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "install/screen/screen_layer.h"

// The eleven header bytes of a MENU step, in reading order.
struct ChoiceHeader {
    std::uint8_t first_column = 0;  // column of the first button's interior
    std::uint8_t first_row = 0;     // row of the first button's interior
    std::uint8_t button_width = 0;
    std::uint8_t button_height = 0;
    std::uint8_t selected_fg = 0;
    std::uint8_t selected_bg = 0;
    std::uint8_t normal_fg = 0;
    std::uint8_t normal_bg = 0;
    std::uint8_t gap = 0;     // cells left free between two buttons
    std::uint8_t layout = 0;  // 1: a column moved with Up/Down; else a row moved with Left/Right
    std::uint8_t highlight_frame_colour = 0;  // 15 or below: the highlighted button gets a frame
};

// Builds the header from its eleven bytes in reading order.
ChoiceHeader choice_header_from(const std::array<std::uint8_t, 11>& bytes);

// One button.
struct ChoiceItem {
    std::string label;  // written in the button
    std::string value;  // what $CHOICERESULT gets when it is chosen
    int target = -1;    // step offset called when chosen, -1 for none
    WindowRecord box;
};

inline constexpr int max_choice_items = 10;

// The target of a MENUITEM from its two bytes: high * 250 + low when high is
// 250 or below, else -1 (none).
int choice_target(std::uint8_t high, std::uint8_t low);

// Lays the buttons out, draws them, highlights the first and reads keys until
// ENTER; every box is taken down again before it returns, so the screen is as
// it was. Returns the index (from 0) of the chosen item. ESC and every other
// key but the arrows of the layout (and their plain twins H, P, K, M) do
// nothing; the highlight does not wrap around. `items` must hold 1 to
// max_choice_items entries; with none it returns -1 at once and shows nothing.
int run_choice_screen(const ChoiceHeader& header, std::vector<ChoiceItem>& items);
