// The emulated text-mode video buffer: 80 x 25 cells of two bytes each
// (character, then attribute), and the BIOS data byte that names the video mode.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace host {

constexpr int screen_columns = 80;
constexpr int screen_rows = 25;
constexpr std::size_t row_bytes = screen_columns * 2;
constexpr std::size_t video_bytes = row_bytes * screen_rows;

// Both text-mode segments address the one screen that the host shows, so a
// program that picks the monochrome buffer works on any terminal.
constexpr std::uint16_t colour_video_segment = 0xB800;
constexpr std::uint16_t mono_video_segment = 0xB000;

// Video mode byte values of the BIOS data area (0040:0049).
constexpr std::uint8_t colour_text_mode = 3;
constexpr std::uint8_t mono_text_mode = 7;

struct VideoMemory {
    // Cell (c, r), both from 1, lies at cell_offset(c, r): character byte, then attribute byte.
    std::array<std::uint8_t, video_bytes> bytes{};
};

// The one screen. Starts as spaces in light grey on black (attribute 07h).
VideoMemory& video_memory();

// Byte offset of cell (column, row), both counted from 1: (row-1)*160 + (column-1)*2.
constexpr std::size_t cell_offset(int column, int row) {
    return static_cast<std::size_t>(row - 1) * row_bytes + static_cast<std::size_t>(column - 1) * 2;
}

// True when (column, row) lies on the screen.
constexpr bool on_screen(int column, int row) {
    return column >= 1 && column <= screen_columns && row >= 1 && row <= screen_rows;
}

// The video buffer that `segment` addresses: the one screen for B800h and
// B000h, nullptr for any other segment.
std::uint8_t* video_buffer(std::uint16_t segment);

// Attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
// A foreground of 16 or more sets blink and keeps its low four bits; the
// background keeps its low three bits.
constexpr std::uint8_t pack_attribute(std::uint8_t foreground, std::uint8_t background) {
    std::uint8_t blink = foreground >= 16 ? 0x80 : 0x00;
    return static_cast<std::uint8_t>(blink | ((background & 0x07) << 4) | (foreground & 0x0F));
}

// Character and attribute of one cell; the whole screen's characters and attributes.
std::uint8_t cell_character(int column, int row);
std::uint8_t cell_attribute(int column, int row);

// The video mode byte at 0040:0049 (3 at start). Tests set 7 to act as a
// monochrome adapter.
std::uint8_t bios_video_mode_byte();
void set_bios_video_mode_byte(std::uint8_t mode);

// Puts the screen back to its start state (spaces, attribute 07h), for tests.
void reset_video_memory();

// Counts changes to the screen, so that a backend can tell cheaply whether
// anything needs to be sent. Every writer of video memory calls mark_video_changed().
std::uint64_t video_generation();
void mark_video_changed();

}  // namespace host
