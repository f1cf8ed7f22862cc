// The temporary detail file: the per-function detail blocks are written to it
// as each body closes and read back by the report.
#pragma once

#include <cstdio>

// Open for reading and writing in binary mode while the run lasts; the host
// removes it when the program ends, however it ends. Null until opened.
extern std::FILE* detail_file;

// Opens a fresh detail_file (closing an earlier one). False when no
// temporary file can be made.
bool open_detail_file();

// Closes detail_file, which removes it.
void close_detail_file();
