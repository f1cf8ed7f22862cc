// The free-space reserve: its setting, the default for a file system, and
// how often and for how much a growing file asks the file system.
#include "host/free_reserve.h"

#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include "host/dos_errors.h"
#include "host/dos_files.h"
#include "tests/host/dos_fixture.h"

namespace {

TEST(FreeReserveSetting, ByteCountsWithAnOptionalUnit) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> bytes;
    };
    const Case cases[] = {
        {"0", 0},
        {"65536", 65536},
        {"500K", 500ll << 10},
        {"500k", 500ll << 10},
        {"64M", 64ll << 20},
        {"2g", 2ll << 30},
        {"4294967296G", 4294967296ll << 30},  // 2^62
        {"4294967297G", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"M", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"64MB", std::nullopt},
        {"1.5G", std::nullopt},
        {"12T", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_free_reserve(c.text), c.bytes);
    }
}

TEST(FreeReserveSetting, TheDefaultIsOnePercentAtMost64MB) {
    EXPECT_EQ(free_reserve_for(1000ll << 20, std::nullopt), (1000ll << 20) / 100);
    EXPECT_EQ(free_reserve_for(6400ll << 20, std::nullopt), 64ll << 20);
    EXPECT_EQ(free_reserve_for(1ll << 40, std::nullopt), 64ll << 20);
    EXPECT_EQ(free_reserve_for(1ll << 40, 0), 0);
    EXPECT_EQ(free_reserve_for(1000, 5ll << 30), 5ll << 30);
}

class FreeReserveCheck : public DosFixture {
  protected:
    void SetUp() override {
        make_dir("c");
        config_ = configure({{"INSTALL_DRIVE_C", host("c")}});
        ASSERT_EQ(dos_create("C:\\OUT.DAT", file_), dos_ok);
    }
    void TearDown() override { dos_close(file_); }

    // The reserve from here on: `room` less than the free space now, or
    // none at all (nullopt: the file system's default).
    void leave_room(std::optional<std::int64_t> room) {
        struct statvfs fs {};
        ASSERT_EQ(statvfs(host("c").c_str(), &fs), 0);
        const std::int64_t free_now = static_cast<std::int64_t>(fs.f_bavail) * fs.f_frsize;
        dos_machine().free_reserve =
            room ? std::optional<std::int64_t>(free_now - *room) : std::nullopt;
    }

    DosConfig config_;
    DosFile file_;
};

// The first write asks; the writes of the next megabyte do not, whatever
// the reserve has become, and the one that reaches it asks again; the last
// write of a file always asks.
TEST_F(FreeReserveCheck, TheFileSystemIsAskedOncePerMegabyteAndForTheLastWrite) {
    FreeReserveWatch watch;
    leave_room(std::int64_t{1} << 30);
    ASSERT_EQ(check_free_reserve(watch, file_, 2048, false), dos_ok);
    leave_room(-(std::int64_t{1} << 30));  // no room at all from now on
    std::int64_t written = 0;              // since the question
    while (written + 2048 < free_reserve_interval) {
        ASSERT_EQ(check_free_reserve(watch, file_, 2048, false), dos_ok) << written;
        written += 2048;
    }
    EXPECT_EQ(check_free_reserve(watch, file_, 2048, false), dos_disk_full);

    FreeReserveWatch small_file;
    leave_room(std::int64_t{1} << 30);
    ASSERT_EQ(check_free_reserve(small_file, file_, 2048, false), dos_ok);
    leave_room(-(std::int64_t{1} << 30));
    EXPECT_EQ(check_free_reserve(small_file, file_, 100, true), dos_disk_full);
}

// A question in the middle of a file asks room for the megabyte that
// follows unasked; the last write only for itself.
TEST_F(FreeReserveCheck, AMiddleWriteAsksForTheNextMegabyteTooTheLastOnlyForItself) {
    FreeReserveWatch middle;
    leave_room(free_reserve_interval / 2);
    EXPECT_EQ(check_free_reserve(middle, file_, 2048, false), dos_disk_full);
    FreeReserveWatch last;
    leave_room(free_reserve_interval / 2);
    EXPECT_EQ(check_free_reserve(last, file_, 2048, true), dos_ok);
    FreeReserveWatch within;
    leave_room(8 * free_reserve_interval);
    EXPECT_EQ(check_free_reserve(within, file_, 2048, false), dos_ok);
}

TEST_F(FreeReserveCheck, TheDefaultLeavesAnOrdinaryDiskWritable) {
    FreeReserveWatch watch;
    leave_room(std::nullopt);
    struct statvfs fs {};
    ASSERT_EQ(statvfs(host("c").c_str(), &fs), 0);
    const std::int64_t total = static_cast<std::int64_t>(fs.f_blocks) * fs.f_frsize;
    const std::int64_t free_now = static_cast<std::int64_t>(fs.f_bavail) * fs.f_frsize;
    if (free_now < free_reserve_for(total, std::nullopt) + 8 * free_reserve_interval)
        GTEST_SKIP() << "the test's file system is nearly full";
    EXPECT_EQ(check_free_reserve(watch, file_, 2048, false), dos_ok);
}

TEST(FreeReserveConfig, ABadSettingIsAnErrorNotAWarning) {
    auto lookup_of = [](std::string value) {
        return [value](const std::string& name) -> std::optional<std::string> {
            if (name == "INSTALL_FREE_RESERVE") return value;
            return std::nullopt;
        };
    };
    DosConfig good = dos_config_from_environment(lookup_of("3M"), "", "");
    EXPECT_EQ(good.free_reserve, 3ll << 20);
    EXPECT_TRUE(good.errors.empty());
    DosConfig bad = dos_config_from_environment(lookup_of("3 MB"), "", "");
    EXPECT_EQ(bad.free_reserve, std::nullopt);
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0],
              "INSTALL_FREE_RESERVE=3 MB is not a byte count such as 65536, 500K, 64M or 2G");
    EXPECT_TRUE(bad.warnings.empty());
}

}  // namespace
