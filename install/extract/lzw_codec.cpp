// The one codec of the program: its module state, lzw_open and lzw_close, and
// the callback entry points that run the inlined coding loops.
#include "install/extract/lzw_codec.h"

#include <algorithm>

namespace {

struct WidthParameters {
    int max_width;
    int highest_code;
    int table_size;  // a prime above the highest code, so codes index it
};

constexpr WidthParameters width_table[] = {
    {12, 4094, 5021},
    {13, 8190, 9029},
    {14, 16382, 18041},
};

LzwDictionary codec;
bool opened = false;

const WidthParameters* parameters_for(int max_width) {
    for (const WidthParameters& p : width_table)
        if (p.max_width == max_width) return &p;
    return nullptr;
}

// Two bytes per slot; the widest table gives 18041 * 2 = 36082, which still fits 16 bits.
uint16_t slot_bytes() {
    return static_cast<uint16_t>(codec.table_size * 2);
}
uint16_t suffix_bytes() {
    return static_cast<uint16_t>(codec.table_size);
}

}  // namespace

LzwDictionary* lzw_open_dictionary() {
    return opened ? &codec : nullptr;
}

void lzw_clear_slots(LzwDictionary& dictionary) {
    std::fill_n(dictionary.slot_code, dictionary.table_size, int16_t{-1});
}

// Each call hands out a new generation number, shifted above the tag bits, so known_string is
// wiped only when the numbers run out. After that wipe counting restarts at 1, and no entry from
// an earlier round is left to match a reused number.
uint32_t lzw_reset_for_packing(LzwDictionary& dictionary) {
    lzw_clear_slots(dictionary);
    if (dictionary.generation == LZW_KNOWN_LAST_GENERATION) {
        std::fill_n(dictionary.known_string, 1 << LZW_KNOWN_INDEX_BITS, LzwKnownString{});
        dictionary.generation = 0;
    }
    ++dictionary.generation;
    return dictionary.generation << LZW_KNOWN_TAG_BITS;
}

bool lzw_is_open() {
    return opened;
}

int lzw_open(LzwAllocate allocate, int max_width, LzwRelease release) {
    // This must come before table_size changes, because lzw_close works out the block sizes from
    // it.
    if (opened && release != nullptr) lzw_close(release);  // a second open loses nothing
    opened = false;
    const WidthParameters* p = parameters_for(max_width);
    if (p == nullptr) return LZW_BAD_WIDTH;
    codec.max_width = p->max_width;
    // Gives 4, 5 or 6. A byte shifted by this stays inside its table: for width 14, 255 << 6 is
    // 16320, below 18041.
    codec.hash_shift = p->max_width - 8;
    codec.highest_code = p->highest_code;
    codec.table_size = p->table_size;
    codec.slot_code = static_cast<int16_t*>(allocate(slot_bytes()));
    // Each block is requested only if the one before it was obtained, so a null suffix_byte stands
    // for a failure of any of the three.
    codec.prefix_code = codec.slot_code ? static_cast<uint16_t*>(allocate(slot_bytes())) : nullptr;
    codec.suffix_byte =
        codec.prefix_code ? static_cast<uint8_t*>(allocate(suffix_bytes())) : nullptr;
    if (codec.suffix_byte == nullptr) {
        if (release != nullptr) {
            if (codec.prefix_code) release(codec.prefix_code, slot_bytes());
            if (codec.slot_code) release(codec.slot_code, slot_bytes());
        }
        codec.slot_code = nullptr;
        codec.prefix_code = nullptr;
        return LZW_NO_MEMORY;
    }
    opened = true;
    return LZW_OPENED;
}

// Closing twice is harmless, as the blocks are released only while opened is set. The release
// function must match the allocator given to lzw_open.
int lzw_close(LzwRelease release) {
    if (opened) {
        release(codec.slot_code, slot_bytes());
        release(codec.prefix_code, slot_bytes());
        release(codec.suffix_byte, suffix_bytes());
        codec.slot_code = nullptr;
        codec.prefix_code = nullptr;
        codec.suffix_byte = nullptr;
    }
    opened = false;
    return LZW_OPENED;
}

int lzw_pack(LzwByteSource source, LzwByteSink sink) {
    return lzw_pack_with([source] { return static_cast<int>(source()); },
                         [sink](uint8_t byte) { sink(byte); });
}

// The source's result is widened to int, the type archive_next_byte returns when extraction runs
// the same loop directly.
int lzw_unpack(LzwByteSource source, LzwByteSink sink) {
    return lzw_unpack_with([source] { return static_cast<int>(source()); },
                           [sink](uint8_t byte) { sink(byte); });
}
