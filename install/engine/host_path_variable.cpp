// The host directory variable.
#include "install/engine/host_path_variable.h"

#include <cstdint>

#include "host/cp437.h"
#include "install/engine/script_variables.h"

namespace {

// The code point of the UTF-8 sequence at `at`, moving `at` past it; -1 for
// a byte that starts no valid sequence (it is passed over alone).
long next_code_point(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at++]);
    if (lead < 0x80) return lead;
    // The lead byte tells how many bytes follow: 0xC3 gives 1, 0xE2 gives 2. 0xC0 and 0xC1 give
    // -1, since they could only begin overlong forms of ASCII.
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || (lead & 0xC0) == 0x80 || at + static_cast<std::size_t>(extra) > text.size())
        return -1;
    // The mask keeps the payload bits of the lead. For C3 A9, 0x3F >> 1 is 0x1F, which leaves 3,
    // and the loop makes (3 << 6) | 0x29 = 0xE9.
    long code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(i)]);
        // `at` has moved past the lead only, so the bytes after a broken sequence are each tried
        // again as leads.
        if ((next & 0xC0) != 0x80) return -1;
        code = (code << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(extra);
    return code;
}

}  // namespace

std::string host_path_for_screen(std::string_view host_path, std::string_view home,
                                 std::size_t room) {
    std::string_view rest = host_path;
    std::string shown;
    // The match must end at a whole path component: home "/home/a" shortens "/home/a/x" to "~/x"
    // but leaves "/home/ab" alone.
    if (!home.empty() && home != "/" && rest.substr(0, home.size()) == home &&
        (rest.size() == home.size() || rest[home.size()] == '/')) {
        shown = "~";
        rest.remove_prefix(home.size());
    }
    for (std::size_t at = 0; at < rest.size();) {
        const long code = next_code_point(rest, at);
        std::optional<std::uint8_t> byte;
        if (code >= 0x20 && code != 0x7F)
            byte = host::unicode_to_cp437(static_cast<char32_t>(code));
        shown += byte ? static_cast<char>(*byte) : '?';
    }
    // Each character is one byte by now, so size counts screen cells. With room 10, a 15-character
    // path becomes "..." and its last 7; a room of 3 or less cuts nothing.
    if (shown.size() > room && room > 3) shown = "..." + shown.substr(shown.size() - (room - 3));
    return shown;
}

void substitute_host_path(std::string& text, const HostDirectoryReader& read_host_dir) {
    std::size_t at = text.find(host_path_variable);
    if (at == std::string::npos) return;
    const std::string value = read_host_dir ? read_host_dir() : std::string();
    // The search resumes behind the inserted value, so a directory that itself contains the name
    // cannot be replaced again without end.
    for (; at != std::string::npos; at = text.find(host_path_variable, at + value.size())) {
        text.replace(at, host_path_variable.size(), value);
    }
    if (text.size() > script_value_limit) text.resize(script_value_limit);
}
