// Archive extraction: expands every member of an installer archive into a
// destination directory, asking before an existing file is replaced and
// logging each file written.
#pragma once

#include <cstdint>
#include <string_view>

// The archive path and the destination are cut to 80 characters and their
// doubled backslashes made single; the destination gets a final backslash.
// Member names are shown with show_file_name at (column, row) in (fg, bg).
//
// An archive that cannot be opened brings dialog 2 until it can be or the
// user quits (abort_install). Otherwise returns 0 when every member has been
// handled, or the code for the error dialog: the DOS code of a failed open,
// create or write (101 for a full disk), -2 when the codec gets no memory,
// and 223 for a damaged archive (a stream or name cut short, a bad code) or
// a member name that gives no plain file name. After a non-zero result no
// partial member file is left behind, and files the user chose to keep are
// unchanged. "Extracted file: " lines go to the install log for every member
// written.
int extract_archive(std::string_view archive_path, std::string_view destination,
                    std::uint8_t column, std::uint8_t row, std::uint8_t fg, std::uint8_t bg);

// The codec's memory: heap blocks of the given sizes.
void* block_allocate(std::uint16_t count);
void block_release(void* block, std::uint16_t count);
