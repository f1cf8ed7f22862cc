// The one emulated screen and the BIOS video mode byte.
#include "host/video_memory.h"

namespace host {
namespace {

// Keeps the emulated screen, the video mode byte and a change counter as shared globals. Writers
// alter cells through the returned reference or pointer and then call mark_video_changed; nothing
// here notices such a write by itself, so without that call a reader comparing video_generation
// values would miss it.
VideoMemory blank_screen() {
    VideoMemory screen;
    for (std::size_t i = 0; i < video_bytes; i += 2) {
        screen.bytes[i] = ' ';
        screen.bytes[i + 1] = 0x07;
    }
    return screen;
}

VideoMemory the_screen = blank_screen();
std::uint8_t video_mode = colour_text_mode;
std::uint64_t generation = 1;

}  // namespace

VideoMemory& video_memory() {
    return the_screen;
}

std::uint8_t* video_buffer(std::uint16_t segment) {
    if (segment == colour_video_segment || segment == mono_video_segment)
        return the_screen.bytes.data();
    return nullptr;
}

std::uint8_t cell_character(int column, int row) {
    return the_screen.bytes[cell_offset(column, row)];
}
std::uint8_t cell_attribute(int column, int row) {
    return the_screen.bytes[cell_offset(column, row) + 1];
}

std::uint8_t bios_video_mode_byte() {
    return video_mode;
}
void set_bios_video_mode_byte(std::uint8_t mode) {
    video_mode = mode;
}

void reset_video_memory() {
    the_screen = blank_screen();
    video_mode = colour_text_mode;
    // The counter moves on instead of restarting, so a backend that remembers an older value
    // notices the reset.
    mark_video_changed();
}

std::uint64_t video_generation() {
    return generation;
}
void mark_video_changed() {
    ++generation;
}

}  // namespace host
