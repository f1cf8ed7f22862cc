// Buffered reading of the archive under extraction.
#include "install/extract/archive_input.h"

#include <string>

#include "host/dos_errors.h"
#include "host/dos_files.h"

namespace {

DosFile archive;
archive_input_detail::Buffer input;

}  // namespace

archive_input_detail::Buffer& archive_input_detail::buffer() {
    return input;
}

// Position and count go to zero before the read, so after the end or a failed read they are still
// equal: the next archive_next_byte comes back here and returns -1 again instead of serving old
// bytes.
std::int16_t archive_input_detail::refill_and_read() {
    input.position = 0;
    input.count = 0;
    std::size_t got = 0;
    if (dos_read(archive, input.bytes, sizeof input.bytes, got) != dos_ok || got == 0) return -1;
    input.count = static_cast<int>(got);
    return input.bytes[input.position++];
}

int archive_open(std::string_view path) {
    // Bytes left over from an earlier archive would otherwise be served first.
    input.position = 0;
    input.count = 0;
    return dos_open(std::string(path), DosAccess::read_only, archive);
}

std::int16_t archive_read_byte() {
    return static_cast<std::int16_t>(archive_next_byte());
}

void archive_close() {
    if (archive.is_open()) dos_close(archive);
}
