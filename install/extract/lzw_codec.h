// The LZW codec: turns a byte stream into variable-width LZW codes (9 bits up
// to a maximum of 12, 13 or 14) and back. It reads and writes only through
// the byte source and sink handed to each stream, and does no I/O of its own.
//
// Its state is module-level: one codec per program, one stream at a time.
// The dictionary (slot codes, prefix codes, suffix bytes) comes from the
// allocation callback at lzw_open and goes back through the release callback
// at lzw_close. In front of it the codec keeps state in static storage that
// no callback sees and nothing allocates: the decoder's window of recent
// output with a start position per code (about 1.1 MB), and the
// compressor's cache of known strings (256 KB) with its generation count.
// Neither changes a byte of any stream.
//
// Stream format: codes are written most significant bit first into bytes
// filled from their top bit down. Codes 0..255 are bytes, 256 ends the
// stream, 257 widens the following codes by one bit, 258 resets the
// dictionary and the width to 9, and new strings are numbered from 259. A
// stream ends with LZW_END and a zero code of which only whole bytes are
// written, so at most one 0x00 byte follows the byte that holds the last bit
// of LZW_END.
//
// Contract of the decoder: on any input whatsoever it reads and writes only
// inside its own tables and comes to an end; a stream that is cut short, that
// names a code not yet defined, that widens past the maximum width, that
// would define a string past the highest code without LZW_CLEAR or that
// unwinds a string of more than 4001 bytes ends with LZW_DAMAGED.
#pragma once

#include <cstdint>

#include "install/extract/lzw_core.h"

// Results of the codec.
inline constexpr int LZW_OK = 1;          // lzw_pack, lzw_unpack: the stream is done
inline constexpr int LZW_OPENED = 0;      // lzw_open, lzw_close
inline constexpr int LZW_NO_MEMORY = -2;  // lzw_open: an allocation yielded nothing
inline constexpr int LZW_DAMAGED = -3;    // lzw_unpack: the stream is damaged
inline constexpr int LZW_NOT_OPEN = -4;   // lzw_pack, lzw_unpack: no lzw_open before
inline constexpr int LZW_BAD_WIDTH = -5;  // lzw_open: width not 12, 13 or 14

// Byte source: the next byte 0..255, or -1 at the end of the input.
using LzwByteSource = int16_t (*)();
// Byte sink: takes one byte; the codec cannot learn of a failure here.
using LzwByteSink = void (*)(uint8_t byte);
// Allocation: a block of `count` bytes, or nullptr.
using LzwAllocate = void* (*)(uint16_t count);
// Release: hands back a block obtained from the allocation function.
using LzwRelease = void (*)(void* block, uint16_t count);

// Opens the one codec of the program for the given maximum width. Obtains
// through `allocate`, in this order, slot codes (table size x 2 bytes),
// prefix codes (table size x 2) and suffix bytes (table size); the codec's
// static state is not allocated. Returns LZW_OPENED, LZW_BAD_WIDTH
// (nothing allocated) or LZW_NO_MEMORY (what was obtained is released again
// through `release` when given, else kept by nobody). The codec is closed
// unless the result is LZW_OPENED. With `release`, an open codec is closed
// first.
int lzw_open(LzwAllocate allocate, int max_width, LzwRelease release = nullptr);

// Hands the three arrays back with the byte counts they were obtained with
// and closes the codec. Returns LZW_OPENED (0) also when it was not open.
int lzw_close(LzwRelease release);

// Compresses everything the source yields into one stream written to the
// sink. Returns LZW_OK, or LZW_NOT_OPEN without reading or writing.
int lzw_pack(LzwByteSource source, LzwByteSink sink);

// Expands one stream, stopping at LZW_END; reads no byte beyond the one that
// holds the last bit of LZW_END. Returns LZW_OK, LZW_NOT_OPEN (nothing read)
// or LZW_DAMAGED (the bytes written so far are those of the stream's intact
// beginning; the caller decides what to do with them).
int lzw_unpack(LzwByteSource source, LzwByteSink sink);

// Whether lzw_open has succeeded and lzw_close has not yet been called.
bool lzw_is_open();

// The same two directions for callers that keep state in function objects:
// `source()` returns int (0..255 or -1), `sink(uint8_t)` takes a byte. The
// calls are inlined, which is what makes bulk coding fast.
template <class Source, class Sink>
[[gnu::always_inline]] inline int lzw_pack_with(Source&& source, Sink&& sink) {
    LzwDictionary* dictionary = lzw_open_dictionary();
    if (dictionary == nullptr) return LZW_NOT_OPEN;
    lzw_pack_stream(*dictionary, source, sink);
    return LZW_OK;
}

template <class Source, class Sink>
[[gnu::always_inline]] inline int lzw_unpack_with(Source&& source, Sink&& sink) {
    LzwDictionary* dictionary = lzw_open_dictionary();
    if (dictionary == nullptr) return LZW_NOT_OPEN;
    return lzw_unpack_stream(*dictionary, source, sink) ? LZW_OK : LZW_DAMAGED;
}
