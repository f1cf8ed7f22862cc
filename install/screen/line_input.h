// Line input and key prompts: a one-line text field the user edits and ends
// with ENTER or ESC, and a wait for one of up to four keys.
#pragma once

#include <cstdint>
#include <string>

// The one input field of the program; its values stay between uses.
struct InputField {
    std::uint8_t column = 10;
    std::uint8_t row = 10;
    std::uint8_t length = 5;  // characters shown and edited
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    std::string text;  // at most 80 characters
};

extern InputField input_field;

// The key that ended the last line input (13 or 27), choice screen (13) or
// key wait (the accepted key after upper_case); 0 at start.
extern std::uint8_t last_key;

// Initial values of input_field and last_key.
void init_line_input();

// Edits input_field.text in the field; returns 13 (ENTER) or 27 (ESC) and
// sets last_key to it. The text comes back padded with spaces to the field
// length. A field length above 80 is treated as 80, the longest text.
std::uint8_t line_input();

// Reads key bytes, each upper-cased, until one equals k1..k4, and sets
// last_key to it. The two bytes of an extended key count as two keys.
void wait_for_key_choice(std::uint8_t k1, std::uint8_t k2, std::uint8_t k3, std::uint8_t k4);
