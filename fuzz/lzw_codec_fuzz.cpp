// Fuzz target: the LZW codec. Arbitrary streams through the decoder at each
// maximum width, by both interfaces; round trips of arbitrary data; and
// allocation failures while the codec opens.
//
// Input: one control byte, then the data. Control bits 0-1 pick the width
// (12, 13, 14; 3 is 14 too), bit 2 packs the data and unpacks it again
// instead of unpacking it, bit 3 makes allocation number 1 + (bits 4-5 % 3)
// fail.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_support.h"
#include "install/extract/lzw_codec.h"

namespace {

int outstanding_blocks = 0;
int allocations_left = -1;  // -1: every allocation succeeds

void* counted_allocate(std::uint16_t count) {
    if (allocations_left == 0) return nullptr;
    if (allocations_left > 0) --allocations_left;
    ++outstanding_blocks;
    return std::malloc(count);
}

void counted_release(void* block, std::uint16_t) {
    --outstanding_blocks;
    std::free(block);
}

// The plain-function interface reads and writes through globals.
std::string_view pointer_input;
std::size_t pointer_at = 0;
std::string pointer_output;

std::int16_t pointer_source() {
    if (pointer_at >= pointer_input.size()) return -1;
    return static_cast<std::uint8_t>(pointer_input[pointer_at++]);
}
void pointer_sink(std::uint8_t byte) {
    pointer_output.push_back(static_cast<char>(byte));
}

struct Coded {
    int result = 0;
    std::string output;
    std::size_t consumed = 0;
};

Coded unpack(std::string_view stream) {
    Coded coded;
    std::size_t at = 0;
    coded.result = lzw_unpack_with(
        [&] { return at < stream.size() ? int{static_cast<std::uint8_t>(stream[at++])} : -1; },
        [&](std::uint8_t byte) { coded.output.push_back(static_cast<char>(byte)); });
    coded.consumed = at;
    return coded;
}

std::string pack(std::string_view data) {
    std::string stream;
    std::size_t at = 0;
    const int result = lzw_pack_with(
        [&] { return at < data.size() ? int{static_cast<std::uint8_t>(data[at++])} : -1; },
        [&](std::uint8_t byte) { stream.push_back(static_cast<char>(byte)); });
    fuzz::require(result == LZW_OK, "an open codec packs");
    fuzz::require(at == data.size(), "packing reads the whole input");
    return stream;
}

// A stream the codec wrote expands to its input, reading it to the byte
// that holds the end code and leaving at most one 0x00 byte behind.
void check_round_trip(std::string_view data) {
    const std::string stream = pack(data);
    const Coded back = unpack(stream);
    fuzz::require(back.result == LZW_OK, "a packed stream unpacks");
    fuzz::require(back.output == data, "the round trip gives the input back");
    fuzz::require(back.consumed == stream.size() ||
                      (back.consumed + 1 == stream.size() && stream.back() == '\0'),
                  "unpacking stops at the end code");
}

void check_unpack(std::string_view stream) {
    const Coded coded = unpack(stream);
    fuzz::require(coded.result == LZW_OK || coded.result == LZW_DAMAGED,
                  "unpack ends OK or DAMAGED");
    fuzz::require(coded.consumed <= stream.size(), "unpack reads inside the stream");

    pointer_input = stream;
    pointer_at = 0;
    pointer_output.clear();
    const int result = lzw_unpack(pointer_source, pointer_sink);
    fuzz::require(
        result == coded.result && pointer_output == coded.output && pointer_at == coded.consumed,
        "both interfaces decode alike");

    if (coded.result == LZW_OK) {
        // What the decoder read was all it needed.
        const Coded again = unpack(stream.substr(0, coded.consumed));
        fuzz::require(again.result == LZW_OK && again.output == coded.output,
                      "a stream cut after its end code decodes alike");
        // Packing is slower than unpacking; a few megabytes of output from
        // long strings would slow every run without finding more.
        if (coded.output.size() <= 256 * 1024) check_round_trip(coded.output);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::CpuBudget budget;
    if (size == 0) return 0;
    const std::uint8_t control = data[0];
    const int width = 12 + std::min(control & 3, 2);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    if ((control & 8) != 0) {
        allocations_left = ((control >> 4) & 3) % 3;
        const int opened = lzw_open(counted_allocate, width, counted_release);
        allocations_left = -1;
        fuzz::require(opened == LZW_NO_MEMORY, "a failed allocation gives LZW_NO_MEMORY");
        fuzz::require(!lzw_is_open(), "the codec stays closed");
        fuzz::require(outstanding_blocks == 0, "what was obtained is released");
        std::size_t at = 0;
        const int refused =
            lzw_unpack_with([&] { return at < bytes.size() ? 0 : -1; }, [](std::uint8_t) {});
        fuzz::require(refused == LZW_NOT_OPEN && at == 0, "a closed codec reads nothing");
        return 0;
    }

    fuzz::require(lzw_open(counted_allocate, width, counted_release) == LZW_OPENED,
                  "the codec opens");
    if ((control & 4) != 0) {
        check_round_trip(bytes);
    } else {
        check_unpack(bytes);
    }
    lzw_close(counted_release);
    fuzz::require(outstanding_blocks == 0, "closing releases every block");
    return 0;
}
