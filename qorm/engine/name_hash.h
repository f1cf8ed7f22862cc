// The hash the name indexes use: FNV-1a over the bytes. Names are short, so
// a byte loop the compiler can see beats a call into the library's hash.
#pragma once

#include <cstdint>
#include <string_view>

inline std::uint64_t name_hash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
