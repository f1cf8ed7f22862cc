// The free-space reserve: parsing its setting and asking the file system.
#include "host/free_reserve.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <limits>

#include "host/dos_errors.h"
#include "host/dos_machine.h"

namespace {

// A power of two, so shifting it right by a suffix's shift gives the exact limit for the number in
// front of that suffix.
constexpr std::int64_t largest_reserve = std::int64_t{1} << 62;

// a * b, at most the largest 64-bit count.
std::int64_t clamped_product(unsigned long long a, unsigned long long b) {
    constexpr auto top = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
    // Dividing finds the overflow before the product is formed; the test for zero keeps the
    // division valid.
    if (a != 0 && b > top / a) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(a * b);
}

}  // namespace

std::optional<std::int64_t> parse_free_reserve(const std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Nineteen digits are at most 9999999999999999999, which still fits an unsigned 64-bit value,
    // so the loop below cannot wrap. At most one character may follow the digits.
    if (digits == 0 || digits > 19 || text.size() - digits > 1) return std::nullopt;
    int shift = 0;
    if (digits < text.size()) {
        switch (text[digits]) {
            case 'K':
            case 'k':
                shift = 10;
                break;
            case 'M':
            case 'm':
                shift = 20;
                break;
            case 'G':
            case 'g':
                shift = 30;
                break;
            default:
                return std::nullopt;
        }
    }
    unsigned long long value = 0;
    for (std::size_t i = 0; i < digits; ++i) value = value * 10 + (text[i] - '0');
    // Testing before the shift keeps the shift from overflowing. For "2g" the limit is 2^62 >> 30
    // = 2^32; 2 passes and becomes 2147483648.
    if (value > static_cast<unsigned long long>(largest_reserve >> shift)) return std::nullopt;
    return static_cast<std::int64_t>(value << shift);
}

std::int64_t free_reserve_for(std::int64_t total_bytes, std::optional<std::int64_t> configured) {
    if (configured) return *configured;
    // A total of 1000000000 bytes gives 10000000; from 6710886400 bytes on, the cap of 67108864
    // applies.
    return std::min(total_bytes / 100, free_reserve_cap);
}

int check_free_reserve(FreeReserveWatch& watch, const DosFile& file, std::size_t size, bool last) {
    watch.unchecked += static_cast<std::int64_t>(size);
    if (!last && watch.unchecked < free_reserve_interval) return dos_ok;
    // Reset before the file system is asked, so one that cannot answer is asked again only after
    // another interval or at the last write.
    watch.unchecked = 0;
    struct statvfs fs {};
    if (!file.is_open() || fstatvfs(file.fd, &fs) != 0) return dos_ok;
    // Block counts are in units of f_frsize; f_bsize stands in when that is reported as 0.
    const std::int64_t unit = fs.f_frsize != 0 ? static_cast<std::int64_t>(fs.f_frsize)
                                               : static_cast<std::int64_t>(fs.f_bsize);
    // f_bavail counts the blocks open to unprivileged users, so space the file system keeps for
    // root is not taken as free.
    const std::int64_t free_bytes = clamped_product(fs.f_bavail, unit);
    const std::int64_t total_bytes = clamped_product(fs.f_blocks, unit);
    const std::int64_t reserve = free_reserve_for(total_bytes, dos_machine().free_reserve);
    // A write of 4096 bytes that is not the last needs 4096 + 1048576 = 1052672 bytes above the
    // reserve.
    const std::int64_t needed =
        static_cast<std::int64_t>(size) + (last ? 0 : free_reserve_interval);
    // Compared as free - needed >= reserve without overflow at either end.
    return free_bytes >= needed && free_bytes - needed >= reserve ? dos_ok : dos_disk_full;
}
