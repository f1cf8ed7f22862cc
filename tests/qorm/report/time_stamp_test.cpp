// The 24-character time text and the test clock.
#include "qorm/report/time_stamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Checks the conversion of a time to its fixed text and the environment variable that replaces the
// clock. SetUp sets the zone to UTC before each test, because one of them changes it, and TearDown
// removes the fixed time so that it cannot reach later tests.
class TimeStampTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override { unsetenv("QORM_FIXED_TIME"); }
};

TEST_F(TimeStampTest, FixedFormInLocalTime) {
    EXPECT_EQ(time_stamp_text(0), "Thu Jan 01 00:00:00 1970\n");
    EXPECT_EQ(time_stamp_text(1798160523), "Fri Dec 25 01:02:03 2026\n");
    // EST5 is five hours behind UTC, so time 0 falls at 19:00 on the previous day.
    setenv("TZ", "EST5", 1);
    tzset();
    EXPECT_EQ(time_stamp_text(0), "Wed Dec 31 19:00:00 1969\n");
}

TEST_F(TimeStampTest, FixedTimeFromTheEnvironment) {
    setenv("QORM_FIXED_TIME", "1798160523", 1);
    EXPECT_EQ(current_print_stamp(), "Fri Dec 25 01:02:03 2026\n");
    // A malformed value falls back to the clock.
    setenv("QORM_FIXED_TIME", "12abc", 1);
    // Read before the stamp is made; the clock may tick in between, so the next second is accepted
    // too.
    std::time_t before = std::time(nullptr);
    std::string stamp = current_print_stamp();
    EXPECT_TRUE(stamp == time_stamp_text(before) || stamp == time_stamp_text(before + 1)) << stamp;
}

}  // namespace
