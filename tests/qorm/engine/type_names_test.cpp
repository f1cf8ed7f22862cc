// The type-name index: the first slot of a name, built-in or learnt, also
// after the table fills up and after the store is reset and refilled.
#include "qorm/engine/type_names.h"

#include <gtest/gtest.h>

#include <string>

#include "qorm/engine/name_hash.h"
#include "qorm/engine/reserved_words.h"
#include "qorm/engine/symbol_store.h"

namespace {

class TypeNames : public testing::Test {
  protected:
    void SetUp() override { reset_symbol_store(); }
    void TearDown() override {
        reset_symbol_store();
        reset_reserved_words();
    }
};

TEST_F(TypeNames, BuiltInNamesAnswerTheirSlot) {
    const struct {
        const char* token;
        std::int16_t index;
    } cases[] = {
        {"FILE", 7},
        {"define", 8},
        {"struct", 9},
        {"typedef", 10},
        {"pragma", 18},
        // Slot 0 never matches, and nothing but the exact name does.
        {"unknown", 0},
        {"", 0},
        {"FIL", 0},
        {"FILE ", 0},
        {"file", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(type_name_index(c.token), c.index) << c.token;
        EXPECT_EQ(type_name_index(c.token, name_hash(c.token)), c.index) << c.token;
    }
}

TEST_F(TypeNames, LearntNamesKeepTheirFirstSlotUpToAFullTable) {
    add_type_name("node");
    add_type_name("FILE");  // a second FILE: the built-in slot stays the answer
    add_type_name("node");
    EXPECT_EQ(type_name_index("node"), built_in_type_names);
    EXPECT_EQ(type_name_index("FILE"), 7);
    while (type_name_count < type_name_slots) add_type_name("T" + std::to_string(type_name_count));
    add_type_name("late");  // no room: nothing happens
    for (int i = built_in_type_names + 3; i < type_name_slots; ++i)
        EXPECT_EQ(type_name_index("T" + std::to_string(i)), i);
    EXPECT_EQ(type_name_index("late"), 0);
    EXPECT_FALSE(is_reserved("late"));
    EXPECT_TRUE(is_reserved("node"));
}

TEST_F(TypeNames, AResetStoreForgetsTheNamesItHadLearnt) {
    add_type_name("alpha");
    add_type_name("beta");
    ASSERT_EQ(type_name_index("beta"), built_in_type_names + 1);
    // Refilled to the same count with other names: only the new ones answer.
    reset_symbol_store();
    add_type_name("gamma");
    add_type_name("delta");
    EXPECT_EQ(type_name_index("alpha"), 0);
    EXPECT_EQ(type_name_index("beta"), 0);
    EXPECT_EQ(type_name_index("gamma"), built_in_type_names);
    EXPECT_EQ(type_name_index("delta"), built_in_type_names + 1);
}

}  // namespace
