// The name hash reads names in pieces of four and eight bytes: every byte
// must still count, whatever the length, and the low bits that index the
// tables must spread.
#include "qorm/engine/name_hash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
namespace {

TEST(NameHash, EveryByteOfEveryLengthChangesTheHash) {
    for (std::size_t length = 1; length <= 40; ++length) {
        const std::string name(length, 'a');
        const std::uint64_t base = name_hash(name);
        for (std::size_t i = 0; i < length; ++i) {
            std::string changed = name;
            changed[i] = 'b';
            EXPECT_NE(name_hash(changed), base) << "length " << length << ", byte " << i;
        }
        // A name and the same name one byte longer differ.
        EXPECT_NE(name_hash(name + 'a'), base) << "length " << length;
    }
    EXPECT_NE(name_hash(""), name_hash(std::string(1, '\0')));
}

TEST(NameHash, LowBitsSpreadOverNumberedNames) {
    // Names like the ones a program has: a common stem and a counter.
    std::set<std::uint64_t> low_bits;
    for (int i = 0; i < 1024; ++i) low_bits.insert(name_hash("item_" + std::to_string(i)) & 1023);
    // A uniform hash fills about 63 % of the slots; a hash whose low bits
    // ignore part of the name fills far fewer.
    EXPECT_GT(low_bits.size(), 550u);
}

}  // namespace
