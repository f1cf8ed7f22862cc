// Tests of the LZW codec: the fixed byte vectors, round trips of every width
// across growth and reset, where a stream ends, the allocation contract, and
// damaged streams.
#include "install/extract/lzw_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

void* heap_allocate(uint16_t count) {
    return std::malloc(count);
}
void heap_release(void* block, uint16_t) {
    std::free(block);
}

// Codes the whole of `input` with the given width through the function-object
// entry points.
Bytes pack(const Bytes& input, int width) {
    EXPECT_EQ(lzw_open(heap_allocate, width), LZW_OPENED);
    Bytes out;
    size_t at = 0;
    int result = lzw_pack_with([&] { return at < input.size() ? int{input[at++]} : -1; },
                               [&](uint8_t b) { out.push_back(b); });
    EXPECT_EQ(result, LZW_OK);
    lzw_close(heap_release);
    return out;
}

struct Unpacked {
    int result;
    Bytes output;
    size_t consumed;  // bytes the decoder took from the source
};

Unpacked unpack(const Bytes& stream, int width) {
    EXPECT_EQ(lzw_open(heap_allocate, width), LZW_OPENED);
    Unpacked u{0, {}, 0};
    u.result =
        lzw_unpack_with([&] { return u.consumed < stream.size() ? int{stream[u.consumed++]} : -1; },
                        [&](uint8_t b) { u.output.push_back(b); });
    lzw_close(heap_release);
    return u;
}

// An independent reading of a stream's codes, following GROW and CLEAR.
struct Code {
    int value;
    int width;
    size_t end_bit;  // bit offset just past the code
};

std::vector<Code> read_codes(const Bytes& stream) {
    std::vector<Code> codes;
    size_t bit = 0;
    int width = 9;
    while (bit + width <= stream.size() * 8) {
        int value = 0;
        for (int i = 0; i < width; ++i, ++bit)
            value = value << 1 | ((stream[bit / 8] >> (7 - bit % 8)) & 1);
        codes.push_back({value, width, bit});
        if (value == LZW_END) break;
        if (value == LZW_GROW) ++width;
        if (value == LZW_CLEAR) width = 9;
    }
    return codes;
}

// Writes codes for hand-made streams.
struct CodeWriter {
    Bytes out;
    uint32_t bits = 0;
    int count = 0;
    int width = 9;
    void put(int code) {
        bits = bits << width | code;
        count += width;
        while (count >= 8) out.push_back(static_cast<uint8_t>(bits >> (count -= 8)));
        bits &= (1u << count) - 1;
    }
    Bytes finish() {
        put(0);
        return out;
    }
};

Bytes random_bytes(size_t n, unsigned seed, int alphabet) {
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng() % alphabet);
    return b;
}

uint64_t fnv1a(const Bytes& bytes) {
    uint64_t h = 14695981039346656037u;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211u;
    return h;
}

// A stream whose size and sum were recorded from an earlier codec: packing
// must give the same bytes, and they must expand back to the input.
struct PinnedStream {
    int width;
    size_t size;
    uint64_t sum;
};

void expect_pinned_streams(const Bytes& input, std::initializer_list<PinnedStream> pinned) {
    for (const PinnedStream& c : pinned) {
        Bytes stream = pack(input, c.width);
        EXPECT_EQ(stream.size(), c.size) << "width " << c.width;
        EXPECT_EQ(fnv1a(stream), c.sum)
            << "width " << c.width << ": 0x" << std::hex << fnv1a(stream);
        Unpacked u = unpack(stream, c.width);
        EXPECT_EQ(u.result, LZW_OK);
        EXPECT_TRUE(u.output == input) << "width " << c.width;
    }
}

TEST(LzwCodec, PacksTheKnownVectors) {
    struct Case {
        std::string input;
        Bytes stream;
    } cases[] = {
        {"", {0x80, 0x40, 0x00}},
        {"abc", {0x30, 0x98, 0x8C, 0x70, 0x00}},
        {"aaaa", {0x30, 0xC0, 0xCC, 0x30, 0x00}},
    };
    for (const Case& c : cases) {
        for (int width : {12, 13, 14}) {
            EXPECT_EQ(pack(bytes_of(c.input), width), c.stream) << '"' << c.input << '"';
            Unpacked u = unpack(c.stream, width);
            EXPECT_EQ(u.result, LZW_OK);
            EXPECT_EQ(u.output, bytes_of(c.input));
        }
    }
}

TEST(LzwCodec, RoundTripsEveryWidth) {
    std::vector<Bytes> inputs = {
        {},
        {0},
        {0xFF, 0x00},
        Bytes(100000, 'x'),
        random_bytes(300000, 1, 256),
        random_bytes(3000000, 2, 7),
    };
    for (int width : {12, 13, 14}) {
        for (const Bytes& input : inputs) {
            Bytes stream = pack(input, width);
            Unpacked u = unpack(stream, width);
            ASSERT_EQ(u.result, LZW_OK) << "width " << width << " size " << input.size();
            ASSERT_EQ(u.output, input) << "width " << width << " size " << input.size();
        }
    }
}

// Growth comes when the next code passes 511, 1023, ...; the reset when it
// passes the highest code, so an epoch carries highest - 258 string codes.
TEST(LzwCodec, GrowsAndClearsAtTheThresholds) {
    struct Case {
        int width;
        int highest;
    } cases[] = {{12, 4094}, {13, 8190}, {14, 16382}};
    Bytes input = random_bytes(600000, 3, 256);
    for (const Case& c : cases) {
        std::vector<Code> codes = read_codes(pack(input, c.width));
        int strings_in_epoch = 0, grows_in_epoch = 0, clears = 0, widest = 0;
        for (size_t i = 0; i < codes.size(); ++i) {
            const Code& code = codes[i];
            widest = std::max(widest, code.width);
            if (code.value == LZW_GROW) {
                ++grows_in_epoch;
                // 253 codes at 9 bits, then each width carries twice as many.
                int expected = 253;
                for (int w = 9; w < code.width; ++w) expected += 1 << w;
                EXPECT_EQ(strings_in_epoch, expected) << "width " << c.width;
            } else if (code.value == LZW_CLEAR) {
                ++clears;
                EXPECT_EQ(strings_in_epoch, c.highest - 258) << "width " << c.width;
                EXPECT_EQ(code.width, c.width);
                EXPECT_EQ(grows_in_epoch, c.width - 9);
                strings_in_epoch = 0;
                grows_in_epoch = 0;
            } else if (code.value != LZW_END) {
                ++strings_in_epoch;
            }
        }
        EXPECT_EQ(widest, c.width);
        EXPECT_GE(clears, 1);
        EXPECT_EQ(codes.back().value, LZW_END);
    }
}

// Long runs make strings that reach the decoder's limit; they still expand,
// and the codes spent on strings that may not grow stay where they were.
TEST(LzwCodec, RoundTripsRunsLongerThanTheStringLimit) {
    Bytes zeros(9000000, 0);
    expect_pinned_streams(zeros, {{13, 6084, 0x116cbb0cd9520f5f}, {14, 6084, 0x116cbb0cd9520f5f}});
}

// Strings named again long after they were defined: a text, megabytes of one
// other byte that spend few codes, then the text again, all in one dictionary.
// The second pass names the strings of the first, which the decoder has long
// since handed to the sink.
TEST(LzwCodec, RoundTripsStringsNamedLongAfterTheirDefinition) {
    const Bytes text = random_bytes(20000, 11, 4);
    Bytes input = text;
    input.insert(input.end(), 3000000, 0xFF);
    input.insert(input.end(), text.begin(), text.end());
    const Bytes stream = pack(input, 14);
    for (const Code& code : read_codes(stream)) ASSERT_NE(code.value, LZW_CLEAR);
    Unpacked back = unpack(stream, 14);
    EXPECT_EQ(back.result, LZW_OK);
    EXPECT_TRUE(back.output == input);
}

// The decoder stops on the byte holding the last bit of LZW_END; a 0x00 tail
// byte follows it only when the zero code completes a whole byte. An empty
// stream ends at its first LZW_END, the second one lying in the tail byte.
TEST(LzwCodec, StopsRightAfterTheEndCode) {
    struct Case {
        std::string input;
        size_t tail;
    } cases[] = {
        {"", 1}, {"abc", 0}, {"abcdefg", 1}, {"abcdefghijklmno", 1}, {"abcdefghijklmnop", 0}};
    for (const Case& c : cases) {
        Bytes stream = pack(bytes_of(c.input), 14);
        std::vector<Code> codes = read_codes(stream);
        size_t end_bytes = (codes.back().end_bit + 7) / 8;
        ASSERT_EQ(stream.size(), end_bytes + c.tail) << c.input;
        if (c.tail) {
            EXPECT_EQ(stream.back(), 0x00);
        }
        Bytes followed = stream;
        followed.push_back(0xA5);
        Unpacked u = unpack(followed, 14);
        EXPECT_EQ(u.result, LZW_OK);
        EXPECT_EQ(u.consumed, end_bytes) << c.input;
    }
    // Several streams back to back, each with its tail, as an archive holds them.
    Bytes joined;
    std::vector<Bytes> parts = {bytes_of("abcdefg"), bytes_of("abc"), random_bytes(5000, 4, 256)};
    for (const Bytes& p : parts) {
        Bytes s = pack(p, 14);
        joined.insert(joined.end(), s.begin(), s.end());
    }
    ASSERT_EQ(lzw_open(heap_allocate, 14), LZW_OPENED);
    size_t at = 0;
    for (const Bytes& p : parts) {
        Bytes out;
        ASSERT_EQ(lzw_unpack_with([&] { return at < joined.size() ? int{joined[at++]} : -1; },
                                  [&](uint8_t b) { out.push_back(b); }),
                  LZW_OK);
        EXPECT_EQ(out, p);
        if (at < joined.size() && joined[at] == 0) ++at;  // the tail byte, if any
    }
    EXPECT_EQ(at, joined.size());
    lzw_close(heap_release);
}

// The callback interface: allocation order and sizes, the results of a
// wrong width, of no memory, and of coding while closed.
std::vector<uint16_t> allocated, released;
int allocations_allowed = 3;
void* counting_allocate(uint16_t count) {
    if (allocations_allowed-- <= 0) return nullptr;
    allocated.push_back(count);
    return std::malloc(count);
}
void counting_release(void* block, uint16_t count) {
    released.push_back(count);
    std::free(block);
}
const uint8_t* source_bytes;
size_t source_size, source_at;
int16_t array_source() {
    return source_at < source_size ? int16_t{source_bytes[source_at++]} : int16_t{-1};
}
Bytes sink_bytes;
void array_sink(uint8_t b) {
    sink_bytes.push_back(b);
}

TEST(LzwCodec, CallbackInterfaceKeepsItsContract) {
    struct Case {
        int width;
        std::vector<uint16_t> sizes;
    } cases[] = {
        {12, {10042, 10042, 5021}}, {13, {18058, 18058, 9029}}, {14, {36082, 36082, 18041}}};
    Bytes abc = bytes_of("abc");
    for (const Case& c : cases) {
        allocated.clear();
        released.clear();
        allocations_allowed = 3;
        ASSERT_EQ(lzw_open(counting_allocate, c.width, counting_release), LZW_OPENED);
        EXPECT_EQ(allocated, c.sizes);
        source_bytes = abc.data(), source_size = abc.size(), source_at = 0;
        sink_bytes.clear();
        EXPECT_EQ(lzw_pack(array_source, array_sink), LZW_OK);
        Bytes stream = sink_bytes;
        EXPECT_EQ(stream, (Bytes{0x30, 0x98, 0x8C, 0x70, 0x00}));
        source_bytes = stream.data(), source_size = stream.size(), source_at = 0;
        sink_bytes.clear();
        EXPECT_EQ(lzw_unpack(array_source, array_sink), LZW_OK);
        EXPECT_EQ(sink_bytes, abc);
        EXPECT_EQ(lzw_close(counting_release), 0);
        EXPECT_EQ(released, c.sizes);
        EXPECT_FALSE(lzw_is_open());
    }

    for (int width : {11, 15}) {
        allocated.clear();
        EXPECT_EQ(lzw_open(counting_allocate, width), LZW_BAD_WIDTH);
        EXPECT_TRUE(allocated.empty());
        EXPECT_FALSE(lzw_is_open());
    }

    source_bytes = abc.data(), source_size = abc.size(), source_at = 0;
    sink_bytes.clear();
    EXPECT_EQ(lzw_pack(array_source, array_sink), LZW_NOT_OPEN);
    EXPECT_EQ(lzw_unpack(array_source, array_sink), LZW_NOT_OPEN);
    EXPECT_EQ(source_at, 0u);
    EXPECT_TRUE(sink_bytes.empty());

    // Opening again while open hands the first arrays back before taking new ones.
    allocated.clear();
    released.clear();
    allocations_allowed = 6;
    ASSERT_EQ(lzw_open(counting_allocate, 12, counting_release), LZW_OPENED);
    ASSERT_EQ(lzw_open(counting_allocate, 14, counting_release), LZW_OPENED);
    EXPECT_EQ(released, (std::vector<uint16_t>{10042, 10042, 5021}));
    lzw_close(counting_release);
    EXPECT_EQ(released, (std::vector<uint16_t>{10042, 10042, 5021, 36082, 36082, 18041}));

    for (int allowed : {0, 1, 2}) {
        allocated.clear();
        released.clear();
        allocations_allowed = allowed;
        EXPECT_EQ(lzw_open(counting_allocate, 14, counting_release), LZW_NO_MEMORY);
        EXPECT_FALSE(lzw_is_open());
        EXPECT_EQ(released.size(), allocated.size());  // nothing is kept
    }
}

TEST(LzwCodec, EveryTruncationIsReportedAsDamage) {
    Bytes input = random_bytes(3000, 5, 20);
    Bytes stream = pack(input, 12);
    size_t end_bytes = (read_codes(stream).back().end_bit + 7) / 8;
    size_t delivered = 0;
    for (size_t n = 0; n < end_bytes; ++n) {
        Unpacked u = unpack(Bytes(stream.begin(), stream.begin() + n), 12);
        ASSERT_EQ(u.result, LZW_DAMAGED) << "cut at " << n;
        ASSERT_LE(u.output.size(), input.size());
        ASSERT_TRUE(std::equal(u.output.begin(), u.output.end(), input.begin()));
        // Every string decoded before the cut reaches the sink.
        ASSERT_GE(u.output.size(), delivered) << "cut at " << n;
        delivered = u.output.size();
    }
    // Cut inside LZW_END, only the last string is missing; in this input
    // no string is longer than a few bytes.
    EXPECT_GE(delivered + 16, input.size());
}

// One open codec serves any sequence of streams in either direction: each
// stream starts from its own reset, whatever the one before left in the
// shared tables.
TEST(LzwCodec, StreamsOnOneOpenCodecDoNotDisturbEachOther) {
    std::vector<Bytes> inputs = {random_bytes(200000, 7, 256),
                                 Bytes(50000, 'z'),
                                 random_bytes(300000, 8, 3),
                                 {},
                                 random_bytes(100000, 9, 40)};
    for (int width : {12, 14}) {
        ASSERT_EQ(lzw_open(heap_allocate, width), LZW_OPENED);
        std::vector<Bytes> streams;
        for (const Bytes& input : inputs) {
            size_t at = 0;
            Bytes stream;
            lzw_pack_with([&] { return at < input.size() ? int{input[at++]} : -1; },
                          [&](uint8_t b) { stream.push_back(b); });
            streams.push_back(stream);
            // Expand the stream just packed and then an earlier one, so that
            // packing and expanding take turns on the same tables.
            for (size_t k : {streams.size() - 1, size_t{0}}) {
                size_t read = 0;
                Bytes output;
                int result = lzw_unpack_with(
                    [&] { return read < streams[k].size() ? int{streams[k][read++]} : -1; },
                    [&](uint8_t b) { output.push_back(b); });
                EXPECT_EQ(result, LZW_OK) << "width " << width << " stream " << k;
                EXPECT_TRUE(output == inputs[k]) << "width " << width << " stream " << k;
            }
        }
        lzw_close(heap_release);
    }
}

TEST(LzwCodec, HandMadeDamageIsRefused) {
    struct Case {
        const char* what;
        std::vector<int> codes;  // -1 widens the writer as GROW does the reader
    } cases[] = {
        {"code beyond the next code", {97, 260, LZW_END}},
        {"string code after a reset", {259, LZW_END}},
        {"control code first", {LZW_GROW, 97, LZW_END}},
        {"growth past the maximum width",
         {97, LZW_GROW, -1, LZW_GROW, -1, LZW_GROW, -1, LZW_GROW, -1, 98, LZW_END}},
    };
    for (const Case& c : cases) {
        CodeWriter w;
        for (int code : c.codes) code < 0 ? void(++w.width) : w.put(code);
        EXPECT_EQ(unpack(w.finish(), 12).result, LZW_DAMAGED) << c.what;
    }
}

// Codes 259, 260, ... each name the string just being defined, one byte
// longer every time; the decoder unwinds 4000 links and no more, whether the
// code names the string being defined or one defined before.
TEST(LzwCodec, UnwindingStopsAtTheLinkLimit) {
    auto chain = [](int last_code, int repeat = -1) {
        CodeWriter w;
        w.put('a');
        for (int code = LZW_FIRST; code <= last_code; ++code) {
            while (code >= (1 << w.width) - 1) w.put(LZW_GROW), ++w.width;
            w.put(code);
        }
        if (repeat >= 0) w.put(repeat);
        w.put(LZW_END);
        return w.finish();
    };
    auto chain_bytes = [](int longest) {
        size_t n = 1;
        for (int length = 2; length <= longest; ++length) n += length;
        return n;
    };
    Unpacked longest = unpack(chain(LZW_FIRST + 4000), 13);  // its string has 4002 bytes
    EXPECT_EQ(longest.result, LZW_OK);
    size_t expected = chain_bytes(4002);
    EXPECT_EQ(longest.output.size(), expected);
    EXPECT_EQ(longest.output, Bytes(expected, 'a'));
    EXPECT_EQ(unpack(chain(LZW_FIRST + 4001), 13).result, LZW_DAMAGED);

    // Named again once defined: 4001 bytes are 4000 links, 4002 are one too many.
    Unpacked again = unpack(chain(LZW_FIRST + 3999, LZW_FIRST + 3999), 13);
    EXPECT_EQ(again.result, LZW_OK);
    EXPECT_EQ(again.output, Bytes(chain_bytes(4001) + 4001, 'a'));
    Unpacked too_long = unpack(chain(LZW_FIRST + 4000, LZW_FIRST + 4000), 13);
    EXPECT_EQ(too_long.result, LZW_DAMAGED);
    EXPECT_EQ(too_long.output, Bytes(chain_bytes(4002), 'a'));  // what came before it
}

// Streams no compressor writes but every decoder must read alike: codes picked
// at random among the bytes, the strings defined so far and the one being
// defined, with growth and resets at random points and strings of many
// lengths. A plain decoder that keeps every string whole gives the output.
TEST(LzwCodec, ExpandsArbitraryValidStreamsLikeAPlainDecoder) {
    const int highest[] = {4094, 8190, 16382};
    const unsigned growing[] = {30, 90, 99};  // percent of codes that lengthen the last string
    for (unsigned seed = 0; seed < 18; ++seed) {
        std::mt19937 rng(seed);
        const int width = 12 + static_cast<int>(seed % 3);
        CodeWriter w;
        std::vector<Bytes> strings;  // by code, from LZW_FIRST on
        Bytes expected, previous;
        for (int n = 0; n < 6000; ++n) {
            const int next = LZW_FIRST + static_cast<int>(strings.size());
            if (previous.empty()) {  // a fresh dictionary: a byte comes first
                int byte = static_cast<int>(rng() % 256);
                w.put(byte);
                previous = {static_cast<uint8_t>(byte)};
                expected.push_back(previous[0]);
                continue;
            }
            // Odd seeds leave the dictionary to run to its end.
            const unsigned pick = rng() % (seed % 2 ? 5000 : 100);
            if (pick == 0 && w.width < width) {
                w.put(LZW_GROW);
                ++w.width;
                continue;
            }
            if (pick == 1 || next > highest[seed % 3]) {
                w.put(LZW_CLEAR);
                w.width = 9;
                strings.clear();
                previous.clear();
                continue;
            }
            int code;
            if (rng() % 100 < growing[seed / 6]) {
                code = rng() % 2 || strings.empty() ? next : next - 1;
            } else {
                code = rng() % 2 || strings.empty()
                           ? static_cast<int>(rng() % 256)
                           : LZW_FIRST + static_cast<int>(rng() % strings.size());
            }
            Bytes string;
            if (code < 256) {
                string = {static_cast<uint8_t>(code)};
            } else if (code == next) {
                string = previous;
                string.push_back(previous[0]);
            } else {
                string = strings[code - LZW_FIRST];
            }
            // 4000 links at most, the string being defined one byte longer.
            if (string.size() > (code == next ? 4002u : 4001u)) {
                code = previous[0];
                string = {previous[0]};
            }
            while (code >= (1 << w.width)) w.put(LZW_GROW), ++w.width;
            w.put(code);
            expected.insert(expected.end(), string.begin(), string.end());
            Bytes defined = previous;
            defined.push_back(string[0]);
            strings.push_back(defined);
            previous = string;
        }
        w.put(LZW_END);
        Unpacked u = unpack(w.finish(), width);
        EXPECT_EQ(u.result, LZW_OK) << "seed " << seed;
        EXPECT_TRUE(u.output == expected)
            << "seed " << seed << ": " << u.output.size() << " of " << expected.size() << " bytes";
    }
}

// Without LZW_CLEAR the dictionary ends at the highest code: with maximum
// width 12 the code that would define a string past 4094 is damage, found
// before anything is stored beyond the dictionary; a wider codec takes it.
TEST(LzwCodec, DictionaryThatRunsFullWithoutAResetIsDamage) {
    auto byte_codes = [](int count) {
        CodeWriter w;
        for (int i = 0; i < count; ++i) w.put('a');
        w.put(LZW_END);
        return w.finish();
    };
    const int fills = 1 + (4094 - LZW_FIRST + 1);  // the first code defines nothing
    Unpacked full = unpack(byte_codes(fills), 12);
    EXPECT_EQ(full.result, LZW_OK);
    EXPECT_EQ(full.output, Bytes(fills, 'a'));
    Unpacked over = unpack(byte_codes(fills + 1), 12);
    EXPECT_EQ(over.result, LZW_DAMAGED);
    EXPECT_EQ(over.output, Bytes(fills, 'a'));
    EXPECT_EQ(unpack(byte_codes(fills + 1), 13).result, LZW_OK);
}

// A megabyte and a half in the shapes archives hold: prose, program text, binary
// records, noise and long runs, in pieces of many sizes.
Bytes varied_data() {
    static const char* const words[] = {
        "the",  "file", "install", "disk", "of",       "and",       "to",     "directory",
        "copy", "is",   "static",  "int",  "return",   "(",         ")",      "{",
        "}",    ";",    "char*",   "if",   "while",    "0x",        "struct", "for",
        "=",    "==",   "\n",      "\t",   "#include", "<stdio.h>", ",",      "void"};
    std::mt19937 rng(10);
    Bytes out;
    while (out.size() < 1600000) {
        size_t piece = 1 + rng() % 60000;
        switch (rng() % 5) {
            case 0:
            case 1:  // text and code: words from a skewed vocabulary
                for (size_t n = 0; n < piece; ++n) {
                    const char* w = words[(rng() % 32) * (rng() % 32) / 32];
                    out.insert(out.end(), w, w + std::char_traits<char>::length(w));
                    out.push_back(rng() % 8 == 0 ? '\n' : ' ');
                }
                break;
            case 2:  // records: little-endian counters and a few flag bytes
                for (uint32_t n = 0; n < piece; ++n) {
                    uint32_t v = n * 40 + rng() % 4;
                    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
                    out.push_back(static_cast<uint8_t>(rng() % 3));
                }
                break;
            case 3:  // noise
                for (size_t n = 0; n < piece; ++n) out.push_back(static_cast<uint8_t>(rng()));
                break;
            default: {  // a run of one byte
                size_t length = piece * (1 + rng() % 3);
                out.insert(out.end(), length, static_cast<uint8_t>(rng()));
                break;
            }
        }
    }
    return out;
}

// The compressor's output is the archive format: any change to the coding
// loops must leave every byte as it was when these sums were taken.
TEST(LzwCodec, PackedStreamsKeepTheirRecordedBytes) {
    Bytes input = varied_data();
    ASSERT_EQ(input.size(), 1642432u);
    ASSERT_EQ(fnv1a(input), 0x1e0977e9f1cb8709);
    expect_pinned_streams(input, {
                                     {12, 466642, 0x05eaa0fd3bd0346b},
                                     {13, 444123, 0x0edf942f7eb1010b},
                                     {14, 430170, 0x05d497eccfbf2a77},
                                 });
}

// The compressor as the prescribed procedure states it, without a cache: each
// lookup probes the prime-sized table from (byte << shift) ^ prefix on with
// the step table size - h. Like the codec, a known string at the decoder's
// length limit ends there and spends a code. Returns the stream; `table`
// receives the three arrays as the last reset left them.
struct PlainTable {
    std::vector<int16_t> slot_code;
    std::vector<uint16_t> prefix_code;
    std::vector<uint8_t> suffix_byte;
};

Bytes plain_pack(const Bytes& input, int width, PlainTable& table) {
    const int shift = width - 8;
    const int highest = (1 << width) - 2;
    const int size = width == 12 ? 5021 : width == 13 ? 9029 : 18041;
    table.slot_code.assign(size, -1);
    table.prefix_code.assign(size, 0);
    table.suffix_byte.assign(size, 0);
    CodeWriter out;
    int next_code = LZW_FIRST, threshold = 511;
    auto find_slot = [&](int p, int c) {
        int h = (c << shift) ^ p;
        const int step = h == 0 ? 1 : size - h;
        while (table.slot_code[h] != -1 &&
               (table.prefix_code[h] != p || table.suffix_byte[h] != c)) {
            h -= step;
            if (h < 0) h += size;
        }
        return h;
    };
    if (input.empty()) {
        out.put(LZW_END);
        out.put(LZW_END);
        return out.finish();
    }
    int string = input[0];
    int length = 1;
    for (size_t i = 1; i < input.size(); ++i) {
        const int c = input[i];
        const int h = find_slot(string, c);
        if (table.slot_code[h] != -1 && length < LZW_MAX_STRING) {
            string = table.slot_code[h];
            ++length;
            continue;
        }
        if (table.slot_code[h] == -1) {
            table.slot_code[h] = static_cast<int16_t>(next_code);
            table.prefix_code[h] = static_cast<uint16_t>(string);
            table.suffix_byte[h] = static_cast<uint8_t>(c);
        }
        ++next_code;
        out.put(string);
        string = c;
        length = 1;
        if (next_code > highest) {
            out.put(LZW_CLEAR);
            std::fill(table.slot_code.begin(), table.slot_code.end(), int16_t{-1});
            next_code = LZW_FIRST;
            out.width = 9;
            threshold = 511;
        } else if (next_code > threshold) {
            out.put(LZW_GROW);
            ++out.width;
            threshold = threshold * 2 + 1;
        }
    }
    out.put(string);
    out.put(LZW_END);
    return out.finish();
}

// The compressor looks strings up through a cache in front of its table; the
// table must still be filled slot for slot as the plain probe fills it, and
// every stream must be the plain one. The inputs make many strings share
// cache entries (wide alphabets, noise), strings reach the length limit
// (long runs), and several streams of several widths follow each other on
// one open codec, so that the cache holds entries of earlier dictionaries.
TEST(LzwCodec, CompressorFillsTheTableAsThePlainProbeDoes) {
    Bytes mixed = varied_data();
    mixed.resize(600000);
    const std::vector<Bytes> inputs = {mixed,
                                       random_bytes(400000, 21, 256),
                                       random_bytes(500000, 22, 40),
                                       Bytes(20000, 'q'),
                                       random_bytes(300000, 23, 3),
                                       {},
                                       bytes_of("aaaa")};
    for (int width : {12, 13, 14}) {
        ASSERT_EQ(lzw_open(heap_allocate, width), LZW_OPENED);
        for (size_t k = 0; k < inputs.size(); ++k) {
            const Bytes& input = inputs[k];
            size_t at = 0;
            Bytes stream;
            lzw_pack_with([&] { return at < input.size() ? int{input[at++]} : -1; },
                          [&](uint8_t b) { stream.push_back(b); });
            PlainTable plain;
            EXPECT_TRUE(stream == plain_pack(input, width, plain))
                << "width " << width << " input " << k;
            const LzwDictionary* d = lzw_open_dictionary();
            ASSERT_NE(d, nullptr);
            int differing = 0;
            for (int slot = 0; slot < d->table_size; ++slot) {
                const int16_t code = d->slot_code[slot];
                differing += code != plain.slot_code[slot] ||
                             (code != -1 && (d->prefix_code[slot] != plain.prefix_code[slot] ||
                                             d->suffix_byte[slot] != plain.suffix_byte[slot]));
            }
            EXPECT_EQ(differing, 0) << "width " << width << " input " << k;
        }
        lzw_close(heap_release);
    }
}

// Every reset starts a new generation of the cache; the count wraps after
// LZW_KNOWN_LAST_GENERATION, so the stream that follows one stream by that
// many resets has its generation number. Here the two give the same (prefix,
// byte) pairs other codes, and the streams between them use other bytes and
// so other cache entries: unless the cache is emptied when its count wraps,
// the later stream meets the earlier one's entries and packs to other bytes.
TEST(LzwCodec, CacheGenerationsWrapWithoutStaleStrings) {
    auto letters = [](unsigned seed, uint8_t first) {
        Bytes b = random_bytes(300, seed, 4);
        for (uint8_t& x : b) x = static_cast<uint8_t>(x + first);
        return b;
    };
    const Bytes earlier = letters(31, 'a'), later = letters(32, 'a'), between = letters(33, 0x10);
    PlainTable plain;
    const Bytes expected_later = plain_pack(later, 12, plain);
    ASSERT_NE(plain_pack(earlier, 12, plain), expected_later);
    ASSERT_EQ(lzw_open(heap_allocate, 12), LZW_OPENED);
    auto pack_open = [](const Bytes& input) {
        size_t at = 0;
        Bytes stream;
        lzw_pack_with([&] { return at < input.size() ? int{input[at++]} : -1; },
                      [&](uint8_t b) { stream.push_back(b); });
        return stream;
    };
    pack_open(earlier);
    const Bytes expected_between = plain_pack(between, 12, plain);
    int wrong = 0;
    for (uint32_t k = 1; k < LZW_KNOWN_LAST_GENERATION; ++k)
        wrong += pack_open(between) != expected_between;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pack_open(later), expected_later);
    lzw_close(heap_release);
}

TEST(LzwCodec, RandomBytesEndInBoundedTime) {
    std::mt19937 rng(6);
    int damaged = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes junk = random_bytes(1 + rng() % 400, rng(), 256);
        Unpacked u = unpack(junk, 12 + round % 3);
        EXPECT_TRUE(u.result == LZW_OK || u.result == LZW_DAMAGED);
        // No string is longer than 4002 bytes, and each code takes 9 bits.
        EXPECT_LE(u.output.size(), (junk.size() * 8 / 9 + 1) * 4002);
        damaged += u.result == LZW_DAMAGED;
    }
    EXPECT_GT(damaged, 2900);
}

}  // namespace
