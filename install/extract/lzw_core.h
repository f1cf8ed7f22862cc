// The coding loops of the LZW codec, as templates over the byte source and
// sink so that the per-byte calls inline. lzw_codec.h is the interface; this
// header holds the dictionary record and the loops it instantiates.
#pragma once

#include <cstdint>

inline constexpr int LZW_END = 256;    // end of the stream
inline constexpr int LZW_GROW = 257;   // following codes are one bit wider
inline constexpr int LZW_CLEAR = 258;  // dictionary reset, width back to 9
inline constexpr int LZW_FIRST = 259;  // first code a reset dictionary hands out

// Longest string the decoder unwinds: 4000 prefix links. The compressor never
// builds a longer one, so every stream it writes can be expanded.
inline constexpr int LZW_MAX_STRING = 4001;

// The dictionary and the fixed parameters of one lzw_open.
struct LzwDictionary {
    int16_t* slot_code = nullptr;     // by hash slot; -1 = empty (compressor only)
    uint16_t* prefix_code = nullptr;  // by slot (compressor) or by code (decoder)
    uint8_t* suffix_byte = nullptr;   // likewise
    int max_width = 0;
    int hash_shift = 0;
    int highest_code = 0;
    int table_size = 0;
    // A decoded string, last byte first, plus one byte for a code that names
    // the string being defined.
    uint8_t unwind_stack[LZW_MAX_STRING + 1] = {};
};

// The open codec's dictionary, or nullptr when the codec is closed.
LzwDictionary* lzw_open_dictionary();

// Sets every slot code to -1.
void lzw_clear_slots(LzwDictionary& dictionary);

// Writes codes most significant bit first; keeps fewer than 8 bits pending.
template <class Sink>
struct LzwBitWriter {
    Sink& sink;
    uint32_t bits = 0;
    int count = 0;

    void put(int code, int width) {
        bits = (bits << width) | static_cast<uint32_t>(code);
        count += width;
        while (count >= 8) {
            count -= 8;
            sink(static_cast<uint8_t>(bits >> count));
        }
        bits &= (1u << count) - 1;
    }
};

// Reads codes most significant bit first, taking a byte from the source only
// when the pending bits do not hold the whole code.
template <class Source>
struct LzwBitReader {
    Source& source;
    uint32_t bits = 0;
    int count = 0;

    // The next code, or -1 when the source ends inside it.
    int get(int width) {
        while (count < width) {
            int byte = source();
            if (byte < 0) return -1;
            bits = (bits << 8) | static_cast<uint32_t>(byte & 0xFF);
            count += 8;
        }
        count -= width;
        int code = static_cast<int>(bits >> count);
        bits &= (1u << count) - 1;
        return code;
    }
};

// Open addressing in the prime-sized table: the slot holding (prefix, byte),
// or the empty slot where it belongs.
inline int lzw_find_slot(const LzwDictionary& d, int prefix, int byte) {
    int h = (byte << d.hash_shift) ^ prefix;
    int step = h == 0 ? 1 : d.table_size - h;
    for (;;) {
        int16_t code = d.slot_code[h];
        if (code == -1) return h;
        if (d.prefix_code[h] == prefix && d.suffix_byte[h] == byte) return h;
        h -= step;
        if (h < 0) h += d.table_size;
    }
}

template <class Source, class Sink>
void lzw_pack_stream(LzwDictionary& d, Source& source, Sink& sink) {
    LzwBitWriter<Sink> out{sink};
    lzw_clear_slots(d);
    int next_code = LZW_FIRST;
    int width = 9;
    int threshold = 511;

    int first = source();
    int string = first < 0 ? LZW_END : first;
    int length = 1;
    while (first >= 0) {
        int c = source();
        if (c < 0) break;
        int slot = lzw_find_slot(d, string, c);
        bool known = d.slot_code[slot] != -1;
        if (known && length < LZW_MAX_STRING) {
            string = d.slot_code[slot];
            ++length;
            continue;
        }
        // A known string that may not grow longer still uses up a code, so
        // that the decoder, which defines one string per code it reads,
        // keeps the same numbering; that string can never be found again.
        if (!known) {
            d.slot_code[slot] = static_cast<int16_t>(next_code);
            d.prefix_code[slot] = static_cast<uint16_t>(string);
            d.suffix_byte[slot] = static_cast<uint8_t>(c);
        }
        ++next_code;
        out.put(string, width);
        string = c;
        length = 1;
        if (next_code > d.highest_code) {
            out.put(LZW_CLEAR, width);
            lzw_clear_slots(d);
            next_code = LZW_FIRST;
            width = 9;
            threshold = 511;
        } else if (next_code > threshold) {
            out.put(LZW_GROW, width);
            ++width;
            threshold = threshold * 2 + 1;
        }
    }
    out.put(string, width);
    out.put(LZW_END, width);
    out.put(0, width);  // only its whole bytes go out; the rest is dropped
}

// Unwinds `code` into the stack from `position` on, last byte first. Returns
// the position of the string's first byte, or -1 for a chain longer than
// LZW_MAX_STRING - 1 links.
inline int lzw_unwind_string(LzwDictionary& d, int code, int position) {
    int links = 0;
    while (code > 255) {
        if (links == LZW_MAX_STRING - 1) return -1;
        d.unwind_stack[position++] = d.suffix_byte[code];
        code = d.prefix_code[code];
        ++links;
    }
    d.unwind_stack[position] = static_cast<uint8_t>(code);
    return position;
}

// Expands one stream. Returns false for a damaged stream. Every code used as
// an index is below next_code, and every stored prefix is below its own code,
// so the walk stays inside the tables and ends.
template <class Source, class Sink>
bool lzw_unpack_stream(LzwDictionary& d, Source& source, Sink& sink) {
    LzwBitReader<Source> in{source};
    for (;;) {  // once per dictionary reset
        int next_code = LZW_FIRST;
        int width = 9;
        int old = in.get(width);
        if (old == LZW_END) return true;
        // A fresh dictionary knows only bytes.
        if (old < 0 || old > 255) return false;
        int last = old;
        sink(static_cast<uint8_t>(old));
        for (;;) {
            int code = in.get(width);
            if (code < 0) return false;
            if (code == LZW_END) return true;
            if (code == LZW_CLEAR) break;
            if (code == LZW_GROW) {
                if (width >= d.max_width) return false;
                ++width;
                continue;
            }
            int position;
            if (code >= next_code) {
                if (code > next_code) return false;
                d.unwind_stack[0] = static_cast<uint8_t>(last);
                position = lzw_unwind_string(d, old, 1);
            } else {
                position = lzw_unwind_string(d, code, 0);
            }
            if (position < 0 || next_code > d.highest_code) return false;
            last = d.unwind_stack[position];
            for (int i = position; i >= 0; --i) sink(d.unwind_stack[i]);
            d.prefix_code[next_code] = static_cast<uint16_t>(old);
            d.suffix_byte[next_code] = static_cast<uint8_t>(last);
            ++next_code;
            old = code;
        }
    }
}
