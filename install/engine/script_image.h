// The script image an installer carries: four fixed tables back to back
// (step table, argument pool, string table, message table), 28,174 bytes in
// all, with the helpers that build an image and read its entries as stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int step_table_size = 980;  // 245 steps of 4 bytes
inline constexpr int step_size = 4;
inline constexpr int step_count = step_table_size / step_size;
inline constexpr int argument_pool_size = 980;
inline constexpr int string_count = 250;
inline constexpr int string_entry_size = 81;  // length byte + 80 characters
inline constexpr int string_text_size = 80;
inline constexpr int message_count = 84;
inline constexpr int message_entry_size = 71;  // length byte + 70 characters
inline constexpr int message_text_size = 70;

inline constexpr int step_table_offset = 0;
inline constexpr int argument_pool_offset = step_table_offset + step_table_size;
inline constexpr int string_table_offset = argument_pool_offset + argument_pool_size;
inline constexpr int message_table_offset = string_table_offset + string_count * string_entry_size;
inline constexpr int script_image_size = message_table_offset + message_count * message_entry_size;
static_assert(script_image_size == 28174, "the image layout is fixed");

// Pads strings and messages after their text; trailing fill is not text.
inline constexpr std::uint8_t text_fill_byte = 0xFE;
// Fills the steps after a script's last one; 255 is not an opcode.
inline constexpr std::uint8_t unused_step_byte = 255;

using ScriptImage = std::array<std::uint8_t, script_image_size>;

// Base-250 numbers: pool indexes in steps and branch targets in the pool are
// two bytes, high then low, worth high * 250 + low.
inline constexpr int base250(std::uint8_t high, std::uint8_t low) {
    return high * 250 + low;
}
inline constexpr std::uint8_t base250_high(int value) {
    return static_cast<std::uint8_t>(value / 250);
}
inline constexpr std::uint8_t base250_low(int value) {
    return static_cast<std::uint8_t>(value % 250);
}

// An image with no script: every step 255, the pool zero, every string empty
// (length 80, all fill), and the standard message table of the error dialog
// and the viewer.
ScriptImage blank_script_image();

// Stores text as string entry `index` (0..249), cut to 80 characters and
// padded with 0xFE. Returns false (and stores nothing) for a bad index.
bool store_string(ScriptImage& image, int index, std::string_view text);

// Stores text as message entry `entry` (0..83), cut to 70 characters and
// padded with 0xFE. Returns false for a bad entry number.
bool store_message(ScriptImage& image, int entry, std::string_view text);

// The standard texts of message entries 0..83, in entry order.
const std::array<std::string_view, message_count>& standard_messages();

// The image the engine runs: blank_script_image() until the program loads
// the image it carries (or a test stores one). Handlers read it only through
// read_step, next_arg_byte, next_arg_string and message_line, which check
// every index.
ScriptImage& script_image();
