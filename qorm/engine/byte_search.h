// Searching text eight bytes at a time: a word of eight bytes is loaded at
// once and every byte of it tested by a few arithmetic steps, so that long
// runs holding nothing of interest pass in an eighth of the steps. Both the
// scanner (comments and literals) and the detail reader (names) search so.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_search {

inline constexpr std::size_t word_size = 8;
inline constexpr std::uint64_t ones = 0x0101010101010101ull;
inline constexpr std::uint64_t highs = 0x8080808080808080ull;

// The eight bytes from p, which must all be readable.
inline std::uint64_t load_word(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The high bit of every byte of `word` that equals c (exactly: whether
// there is one; only the lowest marked byte is sure to be one).
inline std::uint64_t bytes_equal_to(std::uint64_t word, char c) {
    const std::uint64_t x = word ^ (ones * static_cast<unsigned char>(c));
    return (x - ones) & ~x & highs;
}

// The high bit of every byte of `word` below c, which is at most 0x80
// (exactly: whether there is one; bytes after the first may be marked
// wrongly, never bytes before it).
inline std::uint64_t bytes_below(std::uint64_t word, char c) {
    return (word - ones * static_cast<unsigned char>(c)) & ~word & highs;
}

// Where in memory order the first byte marked by a non-zero `marks` of
// bytes_equal_to or bytes_below stands (0 to 7).
inline std::size_t first_marked(std::uint64_t marks) {
    const int bit = std::endian::native == std::endian::little ? std::countr_zero(marks)
                                                               : std::countl_zero(marks);
    return static_cast<std::size_t>(bit / 8);
}

}  // namespace byte_search
