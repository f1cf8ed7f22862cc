// The --threads option and the default thread count.
#include "qorm/engine/thread_count.h"

#include <sched.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

int thread_count = 1;

namespace {

constexpr std::string_view thread_prefix = "--threads=";

bool takes_value(const std::string& arg) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(arg[1])));
    return letter != '\0' && std::strchr("fpced", letter) != nullptr;
}

// The count written in the value, or 0 when it is none.
int parse_count(std::string_view value) {
    int count = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (error != std::errc{} || end != value.data() + value.size()) return 0;
    return count >= 1 && count <= max_thread_count ? count : 0;
}

}  // namespace

int available_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    if (count < 1) return 1;
    return count < max_thread_count ? count : max_thread_count;
}

int take_thread_option(std::vector<std::string>& args) {
    int chosen = 0;
    std::size_t i = 0;
    while (i < args.size() && !args[i].empty() && args[i][0] == '-') {
        const std::string& arg = args[i];
        if (std::string_view(arg).starts_with(thread_prefix)) {
            const int count = parse_count(std::string_view(arg).substr(thread_prefix.size()));
            if (count == 0)
                std::fprintf(stderr, "\n\aERROR: Bad thread count in %s--ignored.\n", arg.c_str());
            else
                chosen = count;
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A value is taken whole, whatever it begins with.
        i += takes_value(arg) ? 2 : 1;
    }
    return chosen != 0 ? chosen : available_processors();
}
