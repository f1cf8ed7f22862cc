// The index of places by address: every address inserted is found with its
// first place through many doublings, and nothing else is found.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "qorm/report/address_index.h"

namespace {

TEST(AddressIndex, FindsEveryInsertedAddressThroughItsGrowth) {
    AddressIndex index;
    std::vector<int> records(5000);
    EXPECT_EQ(index.find(&records[0]), AddressIndex::none_such);  // empty
    // Records side by side, as a list of them lies in memory, inserted in
    // an order other than their addresses'.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t at = (i * 7) % records.size();
        EXPECT_EQ(index.insert(&records[at], at), at);
    }
    EXPECT_EQ(index.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) ASSERT_EQ(index.find(&records[i]), i) << i;
    // An address given again keeps its first place.
    EXPECT_EQ(index.insert(&records[12], 99999), 12u);
    EXPECT_EQ(index.size(), records.size());
    // Addresses never inserted, next to and among those that were.
    std::vector<int> others(100);
    for (const int& other : others) EXPECT_EQ(index.find(&other), AddressIndex::none_such);
    EXPECT_EQ(index.find(nullptr), AddressIndex::none_such);
    EXPECT_EQ(index.insert(nullptr, 1), AddressIndex::none_such);
    EXPECT_EQ(index.size(), records.size());
}

}  // namespace
