// The coding loops of the LZW codec, as templates over the byte source and
// sink so that the per-byte calls inline. lzw_codec.h is the interface; this
// header holds the codec's state record (the dictionary arrays, and the
// decoder's window and the compressor's cache in front of them) and the loops
// it instantiates.
#pragma once

#include <cstdint>
#include <cstring>

inline constexpr int LZW_END = 256;    // end of the stream
inline constexpr int LZW_GROW = 257;   // following codes are one bit wider
inline constexpr int LZW_CLEAR = 258;  // dictionary reset, width back to 9
inline constexpr int LZW_FIRST = 259;  // first code a reset dictionary hands out

// Longest string the decoder unwinds: 4000 prefix links. The compressor never
// builds a longer one, so every stream it writes can be expanded.
inline constexpr int LZW_MAX_STRING = 4001;

// Links the decoder follows between two checks for the end of a string, and
// so the most bytes it writes in front of a string it unwinds.
inline constexpr int LZW_UNWIND_STEP = 8;

// The decoder's recent output, from which it copies the strings it finds
// there; one dictionary's strings usually span far less. When the window
// runs full, everything goes to the sink and the newest LZW_WINDOW_KEEP bytes
// move to its front.
inline constexpr int LZW_WINDOW = 1 << 20;
inline constexpr int LZW_WINDOW_KEEP = 1 << 18;
// Strings are copied in pieces of this size, over at most two pieces past
// their end.
inline constexpr int LZW_COPY_PIECE = 8;
// In front of the window: the 256 byte values, so that a byte code is copied
// like any other string, then room for what unwinding overwrites.
inline constexpr int LZW_WINDOW_FRONT = 256 + 2 * LZW_COPY_PIECE;
// Codes of the widest width, 14 bits.
inline constexpr int LZW_CODE_COUNT = 1 << 14;
// A string start that has left the window.
inline constexpr int32_t LZW_GONE = INT32_MIN;

// The width of the first code of a stream and of every code after
// LZW_CLEAR, and the growth threshold that goes with it: codes keep that
// width while the next code is at most 511.
inline constexpr int LZW_START_WIDTH = 9;
inline constexpr int LZW_START_THRESHOLD = 511;

// The compressor's cache of known strings, in front of the dictionary: one
// entry per (prefix code, byte) position, direct-mapped, so that most strings
// are found with one load instead of a probe through the three arrays, whose
// prime-sized table is about nine tenths full before each reset. Each entry
// holds a code, the prefix bits that its index does not give, and the
// generation of the dictionary it was made in. Strings never leave the
// dictionary before a reset, and a reset starts a new generation, so an
// entry of the current generation names exactly the code the table holds
// for its string. An entry of an older generation, or one that a string of
// the same index has since taken over, sends the lookup on to the table,
// which is filled exactly as without the cache.
//
// The code and the rest are halves of their own, so that the lookup's result
// is a load of the code alone: the next lookup's index follows from it without
// a mask, and most bytes wait for nothing else.
inline constexpr int LZW_KNOWN_INDEX_BITS = 16;
inline constexpr int LZW_KNOWN_CODE_BITS = 14;
// The prefix bits above those the index mixes with the byte.
inline constexpr int LZW_KNOWN_TAG_BITS = LZW_KNOWN_CODE_BITS - (LZW_KNOWN_INDEX_BITS - 8);
// Generations 1 up to this; 0 marks the entries of a cleared cache.
inline constexpr uint32_t LZW_KNOWN_LAST_GENERATION = (1u << (16 - LZW_KNOWN_TAG_BITS)) - 1;

struct LzwKnownString {
    uint16_t code;
    uint16_t stamp;  // the generation above the tag bits
};

// Unsigned, so that it indexes without a widening step.
inline unsigned lzw_known_index(unsigned prefix, unsigned byte) {
    return (byte << (LZW_KNOWN_INDEX_BITS - 8)) ^ prefix;
}
// `generation` is shifted past the tag bits already.
inline uint32_t lzw_known_stamp(uint32_t generation, int prefix) {
    return generation | static_cast<uint32_t>(prefix) >> (LZW_KNOWN_INDEX_BITS - 8);
}
inline LzwKnownString lzw_known_entry(uint32_t generation, int prefix, int code) {
    return {static_cast<uint16_t>(code),
            static_cast<uint16_t>(lzw_known_stamp(generation, prefix))};
}

// The dictionary and the fixed parameters of one lzw_open.
struct LzwDictionary {
    int16_t* slot_code = nullptr;     // by hash slot, -1 = empty (compressor);
                                      // string length by code (decoder)
    uint16_t* prefix_code = nullptr;  // by slot (compressor) or by code (decoder)
    uint8_t* suffix_byte = nullptr;   // likewise
    int max_width = 0;
    int hash_shift = 0;
    int highest_code = 0;
    int table_size = 0;
    // Decoder: where each code's string starts in the window (negative for
    // the byte values in front of it), or LZW_GONE.
    int32_t string_start[LZW_CODE_COUNT] = {};
    // Decoder: the byte values and room for unwinding, the output window, and
    // room behind it for the longest string, one byte for a code that names
    // the string being defined and two pieces copied past the end.
    uint8_t window[LZW_WINDOW_FRONT + LZW_WINDOW + 2 * LZW_COPY_PIECE] = {};
    // Compressor: the cache of known strings and its current generation.
    LzwKnownString known_string[1 << LZW_KNOWN_INDEX_BITS] = {};
    uint32_t generation = 0;
};

// The open codec's dictionary, or nullptr when the codec is closed.
LzwDictionary* lzw_open_dictionary();

// Sets every slot code to -1.
void lzw_clear_slots(LzwDictionary& dictionary);

// Resets the dictionary for the compressor: the slot codes and a new
// generation of the cache. Returns the generation shifted past the tag bits.
uint32_t lzw_reset_for_packing(LzwDictionary& dictionary);

// Writes codes most significant bit first. Completed bytes wait until four
// are ready and then go to the sink together, so the sink is called in fixed
// groups instead of after a count of bytes that changes from code to code;
// finish() hands out the whole bytes still waiting and drops the rest.
template <class Sink>
struct LzwBitWriter {
    Sink& sink;
    uint64_t bits = 0;  // the low `count` bits are pending, older bits above
    int count = 0;

    void put(int code, int width) {
        bits = (bits << width) | static_cast<uint32_t>(code);
        count += width;
        if (count >= 32) {
            count -= 32;
            uint32_t word = static_cast<uint32_t>(bits >> count);
            sink(static_cast<uint8_t>(word >> 24));
            sink(static_cast<uint8_t>(word >> 16));
            sink(static_cast<uint8_t>(word >> 8));
            sink(static_cast<uint8_t>(word));
        }
    }
    void finish() {
        while (count >= 8) {
            count -= 8;
            sink(static_cast<uint8_t>(bits >> count));
        }
    }
};

// Reads codes most significant bit first, taking a byte from the source only
// when the pending bits do not hold the whole code.
template <class Source>
struct LzwBitReader {
    Source& source;
    uint32_t bits = 0;  // the low `count` bits are pending, older bits above
    int count = 0;

    // The next code, or -1 when the source ends inside it. Fewer than 8
    // bits are pending between codes and a code has at least 9, so each
    // code takes one byte and some a second; no loop decides how many.
    int get(int width) {
        int byte = source();
        if (byte < 0) return -1;
        bits = (bits << 8) | static_cast<uint32_t>(byte & 0xFF);
        count += 8;
        if (count < width) {
            byte = source();
            if (byte < 0) return -1;
            bits = (bits << 8) | static_cast<uint32_t>(byte & 0xFF);
            count += 8;
        }
        count -= width;
        return static_cast<int>((bits >> count) & ((1u << width) - 1));
    }
};

// Open addressing in the prime-sized table, from the slot after `h` on: the
// slot holding (prefix, byte), or the empty slot where it belongs.
inline int lzw_probe_on(const int16_t* slot_code, const uint16_t* prefix_code,
                        const uint8_t* suffix_byte, int table_size, int h, int prefix, int byte) {
    int step = h == 0 ? 1 : table_size - h;
    for (;;) {
        h -= step;
        if (h < 0) h += table_size;
        if (slot_code[h] == -1) return h;
        if (prefix_code[h] == prefix && suffix_byte[h] == byte) return h;
    }
}

template <class Source, class Sink>
[[gnu::always_inline]] inline void lzw_pack_stream(LzwDictionary& d, Source& source, Sink& sink) {
    // The tables and parameters live in locals: a byte stored by the sink
    // could otherwise alias them and force a reload on every byte.
    int16_t* const slot_code = d.slot_code;
    uint16_t* const prefix_code = d.prefix_code;
    uint8_t* const suffix_byte = d.suffix_byte;
    LzwKnownString* const known = d.known_string;
    const int hash_shift = d.hash_shift;
    const int table_size = d.table_size;
    const int highest_code = d.highest_code;
    LzwBitWriter<Sink> out{sink};
    uint32_t generation = lzw_reset_for_packing(d);
    int next_code = LZW_FIRST;
    int width = LZW_START_WIDTH;
    int threshold = LZW_START_THRESHOLD;

    int first = source();
    int string = first < 0 ? LZW_END : first;
    int length = 1;
    while (first >= 0) {
        // Most bytes extend a string the cache knows: one load, one branch.
        // They run in a loop of their own, which needs few values, so that
        // the compiler keeps those in registers.
        int c = source();
        unsigned entry = 0;
        while (c >= 0) {
            entry = lzw_known_index(static_cast<unsigned>(string), static_cast<unsigned>(c));
            if (known[entry].stamp != lzw_known_stamp(generation, string) ||
                length >= LZW_MAX_STRING)
                break;
            string = known[entry].code;
            ++length;
            c = source();
        }
        if (c < 0) break;
        int h = (c << hash_shift) ^ string;
        int code = slot_code[h];
        if (code != -1 && (prefix_code[h] != string || suffix_byte[h] != c)) {
            h = lzw_probe_on(slot_code, prefix_code, suffix_byte, table_size, h, string, c);
            code = slot_code[h];
        }
        if (code != -1) {
            known[entry] = lzw_known_entry(generation, string, code);
            if (length < LZW_MAX_STRING) {
                string = code;
                ++length;
                continue;
            }
        } else {
            slot_code[h] = static_cast<int16_t>(next_code);
            prefix_code[h] = static_cast<uint16_t>(string);
            suffix_byte[h] = static_cast<uint8_t>(c);
            known[entry] = lzw_known_entry(generation, string, next_code);
        }
        // A known string that may not grow longer still uses up a code, so
        // that the decoder, which defines one string per code it reads,
        // keeps the same numbering; that string can never be found again.
        ++next_code;
        out.put(string, width);
        string = c;
        length = 1;
        if (next_code > highest_code) {
            out.put(LZW_CLEAR, width);
            generation = lzw_reset_for_packing(d);
            next_code = LZW_FIRST;
            width = LZW_START_WIDTH;
            threshold = LZW_START_THRESHOLD;
        } else if (next_code > threshold) {
            out.put(LZW_GROW, width);
            ++width;
            threshold = threshold * 2 + 1;
        }
    }
    out.put(string, width);
    out.put(LZW_END, width);
    out.put(0, width);
    out.finish();  // of the zero code only its whole bytes go out
}

// Hands `count` staged bytes to the sink.
template <class Sink>
void lzw_deliver(const uint8_t* bytes, int count, Sink& sink) {
#pragma GCC unroll 8
    for (int i = 0; i < count; ++i) sink(bytes[i]);
}

// Expands one stream. Returns false for a damaged stream; the sink has then
// received the bytes of the stream's intact beginning.
//
// Decoded strings are written in their right order into the window, which
// goes to the sink in long runs when it runs full and at the end. A string
// defined while the previous one was written is that string and the first
// byte after it, so it lies in the output where the previous string starts;
// a code whose string still lies in the window is copied from there. Older
// strings are unwound through the dictionary from their last byte back, which
// needs their length: the decoder keeps it per code in the slot array, which
// only the compressor uses otherwise. The byte codes link to themselves, so
// unwinding follows LZW_UNWIND_STEP links between checks; past a string's
// first byte it only repeats that byte in front of the string, over bytes
// that are saved and put back. Every code used as an index is below
// next_code and every stored prefix is below its own code, so the walk stays
// inside the tables.
//
// Always inlined, so that a source or sink whose position lives in the
// caller's locals keeps it in a register through the whole loop.
template <class Source, class Sink>
[[gnu::always_inline]] inline bool lzw_unpack_stream(LzwDictionary& d, Source& source, Sink& sink) {
    // Locals for the same reason as in lzw_pack_stream.
    uint16_t* const prefix_code = d.prefix_code;
    uint8_t* const suffix_byte = d.suffix_byte;
    int16_t* const string_length = d.slot_code;
    int32_t* const string_start = d.string_start;
    uint8_t* const window = d.window + LZW_WINDOW_FRONT;
    uint8_t* const window_end = window + LZW_WINDOW;
    const int max_width = d.max_width;
    const int highest_code = d.highest_code;
    for (int byte = 0; byte < 256; ++byte) {
        prefix_code[byte] = static_cast<uint16_t>(byte);
        suffix_byte[byte] = static_cast<uint8_t>(byte);
        string_length[byte] = 1;
        string_start[byte] = byte - LZW_WINDOW_FRONT;
        d.window[byte] = static_cast<uint8_t>(byte);
    }
    LzwBitReader<Source> in{source};
    uint8_t* out = window;  // where the next string goes
    size_t delivered = 0;   // bytes of the window the sink has
    int32_t previous = 0;   // where the previous string starts
    int next_code = LZW_FIRST;
    // Room for a string of `length` bytes and the one of a code being
    // defined; the strings that leave the window are marked.
    auto make_room = [&](int length) {
        if (length + 1 <= window_end - out) return;
        const size_t filled = static_cast<size_t>(out - window);
        lzw_deliver(window + delivered, static_cast<int>(filled - delivered), sink);
        const int32_t dropped = static_cast<int32_t>(filled - LZW_WINDOW_KEEP);
        std::memmove(window, window + dropped, LZW_WINDOW_KEEP);
        for (int code = LZW_FIRST; code < next_code; ++code) {
            const int32_t start = string_start[code];
            string_start[code] = start >= dropped ? start - dropped : LZW_GONE;
        }
        out = window + LZW_WINDOW_KEEP;
        delivered = LZW_WINDOW_KEEP;
        previous -= dropped;
    };
    int width = LZW_START_WIDTH;
    int old = -1;  // none yet: the dictionary has just been reset
    bool intact = false;
    for (;;) {
        int code = in.get(width);
        if (code < 0) break;
        if (old < 0) {
            // A fresh dictionary knows only bytes.
            if (code == LZW_END) intact = true;
            if (code > 255) break;
            make_room(1);
            previous = static_cast<int32_t>(out - window);
            *out++ = static_cast<uint8_t>(code);
            old = code;
            continue;
        }
        if (static_cast<unsigned>(code - LZW_END) <= LZW_CLEAR - LZW_END) {
            if (code == LZW_END) {
                intact = true;
                break;
            }
            if (code == LZW_CLEAR) {
                next_code = LZW_FIRST;
                width = LZW_START_WIDTH;
                old = -1;
                continue;
            }
            if (width >= max_width) break;
            ++width;  // LZW_GROW
            continue;
        }
        // A code that names the string being defined is the previous string
        // plus its own first byte: the bytes from the previous string's start
        // on, overlapping the copy itself.
        int link = code;
        int defining = 0;
        if (code >= next_code) {
            if (code > next_code) break;
            link = old;
            defining = 1;
        }
        const int length = string_length[link];
        if (length > LZW_MAX_STRING || next_code > highest_code) break;
        make_room(length);
        const int32_t from = defining ? previous : string_start[code];
        uint8_t* const first = out;
        if (from != LZW_GONE) {
            // Strings found here end before `first`, so a piece copied whole
            // reads only bytes already final; a string being defined starts
            // `length` bytes back and is copied byte by byte when that is
            // closer than a piece.
            const uint8_t* at = window + from;
            const int count = length + defining;
            if (first - at >= LZW_COPY_PIECE) {
                // Two pieces always: most strings fit them.
                std::memcpy(first, at, LZW_COPY_PIECE);
                std::memcpy(first + LZW_COPY_PIECE, at + LZW_COPY_PIECE, LZW_COPY_PIECE);
                for (int i = 2 * LZW_COPY_PIECE; i < count; i += LZW_COPY_PIECE)
                    std::memcpy(first + i, at + i, LZW_COPY_PIECE);
            } else {
                for (int i = 0; i < count; ++i) first[i] = at[i];
            }
        } else {
            uint8_t saved[LZW_UNWIND_STEP];
            std::memcpy(saved, first - LZW_UNWIND_STEP, LZW_UNWIND_STEP);
            uint8_t* at = first + length - 1;
            for (int left = length;; left -= LZW_UNWIND_STEP, at -= LZW_UNWIND_STEP) {
#pragma GCC unroll 8
                for (int i = 0; i < LZW_UNWIND_STEP; ++i) {
                    at[-i] = suffix_byte[link];
                    link = prefix_code[link];
                }
                if (left <= LZW_UNWIND_STEP) break;
            }
            std::memcpy(first - LZW_UNWIND_STEP, saved, LZW_UNWIND_STEP);
        }
        out += length + defining;
        prefix_code[next_code] = static_cast<uint16_t>(old);
        suffix_byte[next_code] = first[0];
        string_length[next_code] = static_cast<int16_t>(string_length[old] + 1);
        string_start[next_code] = previous;
        ++next_code;
        previous = static_cast<int32_t>(first - window);
        old = code;
    }
    lzw_deliver(window + delivered, static_cast<int>(out - window - delivered), sink);
    return intact;
}
