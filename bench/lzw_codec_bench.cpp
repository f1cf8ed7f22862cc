// The LZW codec at width 14 on a mix of C text, random bytes and runs:
// through the one-byte-per-call function callbacks of its contract, and
// through the inlined function objects that the archive tool uses.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/bench_corpus.h"
#include "install/extract/lzw_codec.h"

namespace {

void* heap_allocate(uint16_t count) {
    return std::malloc(count);
}
void heap_release(void* block, uint16_t) {
    std::free(block);
}

// Output goes into a block reserved ahead, as a buffered writer would put
// it, so that the timings are the codec's and not a growing string's.
struct OutputBlock {
    std::string bytes = std::string(std::size_t{16} << 20, '\0');
    std::size_t used = 0;
    void put(uint8_t byte) {
        if (used < bytes.size()) bytes[used] = static_cast<char>(byte);
        ++used;
    }
    bool holds(const std::string& expected) const {
        return used == expected.size() && bytes.compare(0, used, expected) == 0;
    }
};

// The state behind the plain function callbacks.
const std::string* source_text = nullptr;
std::size_t source_position = 0;
OutputBlock sink_block;

int16_t next_byte() {
    if (source_position == source_text->size()) return -1;
    return static_cast<uint8_t>((*source_text)[source_position++]);
}
void put_byte(uint8_t byte) {
    sink_block.put(byte);
}

const std::string& mix() {
    static const std::string text = generated_codec_mix(4 << 20);
    return text;
}

// The packed form of the mix, checked to expand to the mix again; a codec
// that breaks the round trip stops the benchmark instead of timing garbage.
const std::string& packed_mix(benchmark::State& state) {
    static std::string packed;
    if (packed.empty()) {
        std::size_t at = 0;
        lzw_pack_with(
            [&]() -> int { return at < mix().size() ? static_cast<uint8_t>(mix()[at++]) : -1; },
            [&](uint8_t b) { packed.push_back(static_cast<char>(b)); });
        std::string back;
        at = 0;
        int result = lzw_unpack_with(
            [&]() -> int { return at < packed.size() ? static_cast<uint8_t>(packed[at++]) : -1; },
            [&](uint8_t b) { back.push_back(static_cast<char>(b)); });
        if (result != LZW_OK || back != mix())
            state.SkipWithError("the round trip does not give the mix back");
    }
    return packed;
}

bool open_codec(benchmark::State& state) {
    if (lzw_open(heap_allocate, 14, heap_release) == LZW_OPENED) return true;
    state.SkipWithError("lzw_open failed");
    return false;
}

void BM_lzw_pack_callbacks(benchmark::State& state) {
    if (!open_codec(state)) return;
    source_text = &mix();
    for (auto _ : state) {
        source_position = 0;
        sink_block.used = 0;
        lzw_pack(next_byte, put_byte);
    }
    if (!sink_block.holds(packed_mix(state))) state.SkipWithError("lzw_pack gave other bytes");
    lzw_close(heap_release);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mix().size()));
}
BENCHMARK(BM_lzw_pack_callbacks)->Unit(benchmark::kMillisecond);

void BM_lzw_unpack_callbacks(benchmark::State& state) {
    if (!open_codec(state)) return;
    const std::string& packed = packed_mix(state);
    source_text = &packed;
    for (auto _ : state) {
        source_position = 0;
        sink_block.used = 0;
        if (lzw_unpack(next_byte, put_byte) != LZW_OK) state.SkipWithError("lzw_unpack failed");
    }
    if (!sink_block.holds(mix())) state.SkipWithError("lzw_unpack gave other bytes");
    lzw_close(heap_release);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mix().size()));
}
BENCHMARK(BM_lzw_unpack_callbacks)->Unit(benchmark::kMillisecond);

void BM_lzw_pack_inlined(benchmark::State& state) {
    if (!open_codec(state)) return;
    const std::string& text = mix();
    OutputBlock out;
    for (auto _ : state) {
        std::size_t at = 0;
        out.used = 0;
        lzw_pack_with(
            [&]() -> int { return at < text.size() ? static_cast<uint8_t>(text[at++]) : -1; },
            [&](uint8_t b) { out.put(b); });
    }
    if (!out.holds(packed_mix(state))) state.SkipWithError("lzw_pack_with gave other bytes");
    lzw_close(heap_release);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_lzw_pack_inlined)->Unit(benchmark::kMillisecond);

void BM_lzw_unpack_inlined(benchmark::State& state) {
    if (!open_codec(state)) return;
    const std::string& packed = packed_mix(state);
    OutputBlock out;
    for (auto _ : state) {
        std::size_t at = 0;
        out.used = 0;
        int result = lzw_unpack_with(
            [&]() -> int { return at < packed.size() ? static_cast<uint8_t>(packed[at++]) : -1; },
            [&](uint8_t b) { out.put(b); });
        if (result != LZW_OK) state.SkipWithError("lzw_unpack_with failed");
    }
    if (!out.holds(mix())) state.SkipWithError("lzw_unpack_with gave other bytes");
    lzw_close(heap_release);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * mix().size()));
}
BENCHMARK(BM_lzw_unpack_inlined)->Unit(benchmark::kMillisecond);

}  // namespace
