// The archive tool's raw mode: one LZW stream from standard input to
// standard output, in either direction.
#pragma once

#include <cstdio>

// Compresses all of `in` into one stream of maximum width `width` (12..14).
// Returns 0, or 1 after a message on standard error.
int pack_raw_stream(std::FILE* in, std::FILE* out, int width);

// Expands one stream from `in`. Returns 0, or 1 after a message on standard
// error when the stream is damaged or cannot be read or written.
int unpack_raw_stream(std::FILE* in, std::FILE* out, int width);
