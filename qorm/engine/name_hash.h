// The hash the name indexes use. Every token of every file is hashed for
// the reserved-word cache and again for the symbol indexes, so the hash
// takes the name eight bytes at a time instead of byte by byte. Names of
// fewer than eight bytes are read as two overlapping pieces, which the
// length mixed in at the start keeps apart. The low bits index the tables,
// so the end mixes the high bits down into them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace name_hash_detail {

inline std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline std::uint64_t load4(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0xbf58476d1ce4e5b9ull;
    return hash ^ (hash >> 31);
}

}  // namespace name_hash_detail

inline std::uint64_t name_hash(std::string_view name) {
    using namespace name_hash_detail;
    const char* p = name.data();
    std::size_t n = name.size();
    std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ n;
    if (n >= 8) {
        for (; n > 8; p += 8, n -= 8) hash = mix(hash, load8(p));
        // The last eight bytes, overlapping the ones before when the
        // length is not a multiple of eight.
        hash = mix(hash, load8(p + n - 8));
    } else if (n >= 4) {
        hash = mix(hash, load4(p) << 32 | load4(p + n - 4));
    } else if (n > 0) {
        const auto byte = [](char c) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(c));
        };
        hash = mix(hash, byte(p[0]) << 16 | byte(p[n / 2]) << 8 | byte(p[n - 1]));
    }
    hash *= 0x94d049bb133111ebull;
    return hash ^ (hash >> 29);
}
