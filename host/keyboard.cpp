// The keyboard buffer over the display backend, and the waits and bell.
#include "host/keyboard.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "host/display_backend.h"
#include "host/program_exit.h"
#include "host/screen_log.h"

namespace host {
namespace {

// Holds the bytes of a key not yet read: an extended key arrives as two bytes but is read in two
// calls.
std::deque<std::uint8_t> buffer;
unsigned long long delayed_total = 0;
unsigned long bells = 0;

}  // namespace

std::uint8_t read_key_byte() {
    if (buffer.empty()) {
        // The screen is brought up to date before the wait for a key, and only when the buffer has
        // run dry.
        present_screen();
        screen_log_snapshot();
        std::vector<std::uint8_t> bytes;
        // An empty key counts as the end of input too, because front() below needs at least one
        // byte.
        if (!display_backend().next_key(bytes) || bytes.empty()) {
            std::fputs("install: no more keys\n", stderr);
            host_shutdown();
            exit_program(3);
        }
        buffer.insert(buffer.end(), bytes.begin(), bytes.end());
    }
    std::uint8_t byte = buffer.front();
    buffer.pop_front();
    return byte;
}

bool key_available() {
    // The second byte of an extended key is reported without asking the backend.
    if (!buffer.empty()) return true;
    present_screen_if_due();
    return display_backend().key_waiting();
}

void delay_ms(unsigned milliseconds) {
    present_screen();
    // Counts the time asked for, even with a backend whose pause does not wait.
    delayed_total += milliseconds;
    display_backend().pause(milliseconds);
}

unsigned long long delayed_milliseconds() {
    return delayed_total;
}

void sound_bell() {
    ++bells;
    display_backend().bell();
}

unsigned long bell_count() {
    return bells;
}

void reset_keyboard() {
    // Drops only bytes already fetched; keys still held by the backend stay there.
    buffer.clear();
}

}  // namespace host
