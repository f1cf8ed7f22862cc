// Member names of installer archives: the 8.3 cut and the test that keeps a
// hostile or damaged name from reaching anything but a plain file.
#include "install/extract/member_name.h"

#include <algorithm>
#include <cctype>

std::string member_file_name(std::string_view stored_name) {
    std::string_view name = stored_name.substr(0, member_name_limit);
    size_t separator = name.find_last_of("\\:");
    if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot);
    return std::string(base.substr(0, 8)) + std::string(extension.substr(0, 4));
}

namespace {

bool is_dos_name_char(unsigned char c) {
    if (c < 0x20 || c == 0x7F || c == ' ') return false;
    return std::string_view("\"*+,/:;<=>?[\\]|").find(static_cast<char>(c)) ==
           std::string_view::npos;
}

// DOS opens these devices whatever extension follows the name.
bool is_device_name(std::string_view base) {
    std::string upper(base);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (std::string_view device : {"CON", "NUL", "PRN", "AUX", "CLOCK$"})
        if (upper == device) return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

bool is_plain_member_name(std::string_view file_name) {
    size_t dot = file_name.find('.');
    std::string_view base = file_name.substr(0, dot);
    if (base.empty()) return false;  // also "", "." and ".."
    if (dot != std::string_view::npos && file_name.find('.', dot + 1) != std::string_view::npos)
        return false;
    if (is_device_name(base)) return false;
    return std::all_of(file_name.begin(), file_name.end(), [](char c) {
        return c == '.' || is_dos_name_char(static_cast<unsigned char>(c));
    });
}
