// Formats moments in the fixed form of the report's page headers.
#include "qorm/report/time_stamp.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const weekday_names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const month_names[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string time_stamp_text(std::time_t when) {
    std::tm parts{};
    // A moment the C library cannot break down (far outside its range) is shown
    // as the epoch rather than as garbage.
    if (localtime_r(&when, &parts) == nullptr) {
        std::time_t zero = 0;
        gmtime_r(&zero, &parts);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %4d\n",
                  weekday_names[(parts.tm_wday % 7 + 7) % 7],
                  month_names[(parts.tm_mon % 12 + 12) % 12], parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec, parts.tm_year + 1900);
    return text;
}

std::string current_print_stamp() {
    if (const char* fixed = std::getenv("QORM_FIXED_TIME"); fixed != nullptr && *fixed != '\0') {
        char* end = nullptr;
        errno = 0;
        long long seconds = std::strtoll(fixed, &end, 10);
        // A malformed value is ignored: a test that sets it wrongly sees the real
        // clock and fails loudly instead of silently comparing against epoch 0.
        if (errno == 0 && end != nullptr && *end == '\0')
            return time_stamp_text(static_cast<std::time_t>(seconds));
    }
    return time_stamp_text(std::time(nullptr));
}
