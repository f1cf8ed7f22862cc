// The keyboard, delays and the bell, as the installer sees them. Keys arrive
// as single bytes; an extended key is a 0 byte followed by its scan code.
#pragma once

#include <cstdint>

namespace host {

// Scan codes of the extended keys.
namespace scan {
constexpr std::uint8_t f1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t f10 = 68;
constexpr std::uint8_t home = 71;
constexpr std::uint8_t up = 72;
constexpr std::uint8_t page_up = 73;
constexpr std::uint8_t left = 75;
constexpr std::uint8_t right = 77;
constexpr std::uint8_t end = 79;
constexpr std::uint8_t down = 80;
constexpr std::uint8_t page_down = 81;
constexpr std::uint8_t insert = 82;
constexpr std::uint8_t del = 83;
}  // namespace scan

constexpr std::uint8_t key_enter = 13;
constexpr std::uint8_t key_escape = 27;
constexpr std::uint8_t key_backspace = 8;
constexpr std::uint8_t key_tab = 9;

// Reads one key byte, waiting for it. The second byte of an extended key is
// kept in the keyboard buffer and returned by the next call. When a new key
// is needed the screen is shown first (and a screen log snapshot taken, when
// one is kept). When no key will ever come (the INSTALL_KEYS text is used
// up, or the terminal is gone) the program writes "install: no more keys"
// to standard error and ends with exit status 3.
std::uint8_t read_key_byte();

// True when a key byte can be read without waiting.
bool key_available();

// Waits `milliseconds`, showing the screen first. Without a terminal
// nothing waits; the time is only counted (see delayed_milliseconds).
void delay_ms(unsigned milliseconds);

// Total of the waits asked of delay_ms since start, for tests.
unsigned long long delayed_milliseconds();

// Sounds the terminal's bell (the host has no speaker to tune).
void sound_bell();

// Number of bell rings since start, for tests.
unsigned long bell_count();

// Empties the keyboard buffer, for tests.
void reset_keyboard();

}  // namespace host
