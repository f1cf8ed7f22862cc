// The temporary detail file: the per-function detail blocks are written to it
// as each body closes and read back by the report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

// Open for reading and writing in binary mode while the run lasts; the host
// removes it when the program ends, however it ends. Null until opened.
extern std::FILE* detail_file;

// Changes whenever the file is opened or a block is appended, so that a
// reader holding a copy of the file knows when the copy is out of date.
extern std::uint64_t detail_file_version;

// Opens a fresh detail_file (closing an earlier one). False when no
// temporary file can be made.
bool open_detail_file();

// Closes detail_file, which removes it.
void close_detail_file();

// Appends one block at the end of the file, wherever a reader left the
// position, and returns the offset it starts at (-1 without a file).
long append_detail_block(std::string_view block);
