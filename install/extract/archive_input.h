// The archive being extracted, read through a 2048-byte buffer one byte at
// a time: the byte source handed to the codec.
#pragma once

#include <cstdint>
#include <string_view>

// Opens the archive for reading and empties the buffer. Returns 0 or the
// DOS code of the open.
int archive_open(std::string_view path);

// The next byte 0..255, or -1 when the archive is exhausted or cannot be
// read.
std::int16_t archive_read_byte();

// Closes the archive (nothing when it is not open).
void archive_close();

// For the inlined codec loop: the same as archive_read_byte.
namespace archive_input_detail {
struct Buffer {
    std::uint8_t bytes[2048];
    int position = 0;
    int count = 0;
};
Buffer& buffer();
std::int16_t refill_and_read();
}  // namespace archive_input_detail

inline int archive_next_byte() {
    archive_input_detail::Buffer& b = archive_input_detail::buffer();
    if (b.position == b.count) return archive_input_detail::refill_and_read();
    return b.bytes[b.position++];
}
