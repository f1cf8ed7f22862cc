// The name index: lookups of names that share long prefixes and suffixes,
// records that keep their address while the index grows over many blocks,
// the walk in byte order, and emptying, copying and moving an index, also
// while other indexes are filled with the room emptied ones gave up.
#include "qorm/engine/name_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> numbered_names(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("a_rather_long_common_prefix_" + std::to_string(i) + "_and_suffix");
        names.push_back(std::to_string(i));
    }
    return names;
}

// Every name is found with its own value and the walk is in byte order.
void expect_holds(const NameIndex<std::string>& index, const std::vector<std::string>& names) {
    ASSERT_EQ(index.size(), names.size());
    for (const std::string& name : names) {
        const std::string* found = index.lookup(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(*found, "value of " + name);
    }
    const std::string* previous = nullptr;
    for (const auto& [name, value] : index) {
        if (previous != nullptr) {
            EXPECT_LT(*previous, name);
        }
        previous = &name;
    }
}

TEST(NameIndex, RecordsKeepTheirAddressAcrossManyBlocks) {
    const std::vector<std::string> names = numbered_names(10000);
    NameIndex<std::string> index;
    std::vector<const std::string*> addresses;
    for (const std::string& name : names) {
        auto [record, added] = index.emplace(name, "value of " + name);
        ASSERT_TRUE(added) << name;
        addresses.push_back(record);
    }
    EXPECT_FALSE(index.emplace(names[7], "again").second);
    for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(index.lookup(names[i]), addresses[i]);
    expect_holds(index, names);
    EXPECT_EQ(index.lookup("a_rather_long_common_prefix_10000_and_suffix"), nullptr);
}

TEST(NameIndex, EmptiedCopiedAndMovedIndexesHoldWhatTheyShould) {
    const std::vector<std::string> first = numbered_names(500);
    NameIndex<std::string> index;
    for (const std::string& name : first) index.emplace(name, "value of " + name);
    index.clear();
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.lookup(first[3]), nullptr);
    EXPECT_EQ(index.begin(), index.end());

    const std::vector<std::string> second = {"zeta", "alpha", "p->next", "mid"};
    for (const std::string& name : second) index.emplace(name, "value of " + name);
    expect_holds(index, second);

    NameIndex<std::string> copy = index;
    index.clear();
    expect_holds(copy, second);
    NameIndex<std::string> moved = std::move(copy);
    expect_holds(moved, second);
    NameIndex<std::string> assigned;
    assigned.emplace("old", "value of old");
    assigned = std::move(moved);
    expect_holds(assigned, second);
    EXPECT_EQ(assigned.lookup("old"), nullptr);
}

// Emptied indexes hand their room on to the next indexes filled: indexes filled
// and emptied together, at many sizes, never get room another index still
// uses.
TEST(NameIndex, IndexesFilledAndEmptiedInTurnLeaveTheOthersWhole) {
    const std::vector<std::string> held_names = numbered_names(300);
    NameIndex<std::string> held;
    for (const std::string& name : held_names) held.emplace(name, "value of " + name);
    std::vector<NameIndex<std::string>> indexes(6);
    for (int round = 0; round < 5; ++round) {
        std::vector<std::vector<std::string>> names;
        for (std::size_t t = 0; t < indexes.size(); ++t) {
            names.push_back(numbered_names(static_cast<int>(1 + (round * 7 + t * 131) % 900)));
            for (const std::string& name : names[t]) indexes[t].emplace(name, "value of " + name);
        }
        for (std::size_t t = 0; t < indexes.size(); ++t) {
            expect_holds(indexes[t], names[t]);
            indexes[t].clear();
        }
        expect_holds(held, held_names);
    }
}

TEST(NameIndex, WalkIsInTheOrderOfAnOrderedMapOfTheNames) {
    using namespace std::string_literals;
    // Names around the eight bytes the sort compares first: prefixes of one
    // another, equal first eight bytes, NUL and high bytes, upper and lower
    // case.
    const std::vector<std::string> names = {"abcdefgh",
                                            "abcdefg",
                                            "abcdefghi",
                                            "abcdefgha",
                                            "abcdefgh\x01",
                                            "abc"s + '\0',
                                            "abc"s + '\0' + 'x',
                                            "abc",
                                            "ab",
                                            "a",
                                            "B",
                                            "b",
                                            "\xe9t\xe9",
                                            "\x80",
                                            "\x7f",
                                            "a\x80",
                                            "a\xff",
                                            "p->next",
                                            "p->nex",
                                            "p.next",
                                            "p",
                                            "_x",
                                            "Z_longer_than_eight",
                                            "Z_longer_than_eighth",
                                            "count",
                                            "Count",
                                            "counter",
                                            "counted"};
    NameIndex<std::string> index;
    std::map<std::string, std::string> map;
    for (const std::string& name : names) {
        index.emplace(name, "value of " + name);
        map.emplace(name, "value of " + name);
    }
    std::vector<std::string> walked;
    for (const auto& [name, value] : index) walked.push_back(name);
    std::vector<std::string> expected;
    for (const auto& [name, value] : map) expected.push_back(name);
    EXPECT_EQ(walked, expected);
}

}  // namespace
