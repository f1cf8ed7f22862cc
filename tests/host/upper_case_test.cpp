// Upper-casing of the DOS machine: a to z only.
#include "host/upper_case.h"

#include <gtest/gtest.h>

namespace {

TEST(UpperCase, OnlyTheLettersAToZChange) {
    EXPECT_EQ(upper_case("az AZ `{@[ 09"), "AZ AZ `{@[ 09");
    EXPECT_EQ(upper_case("\x82\xA0"), "\x82\xA0");  // code page letters stay
    EXPECT_EQ(upper_case(std::uint8_t{'q'}), 'Q');
    EXPECT_EQ(upper_case(std::uint8_t{0}), 0);
    EXPECT_EQ(upper_case(std::uint8_t{0xE1}), 0xE1);
}

}  // namespace
