// Splitting DOS path texts and mapping them onto the host's one tree.
#include "host/dos_path.h"

#include <cctype>

namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// The cast keeps a byte above 0x7F from reaching isalpha as a negative value, which would be
// undefined behaviour.
bool starts_with_drive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

}  // namespace

DosPath split_dos_path(std::string_view path) {
    DosPath parts;
    if (starts_with_drive(path)) {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    // With no separator this stays 0, so the directory is empty and the whole rest is the file
    // name. For "C:\inc\x.c" the rest is "\inc\x.c", the last separator is at 4, and the name
    // starts at 5.
    std::size_t name_start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (is_separator(path[i])) name_start = i + 1;
    }
    parts.directory = std::string(path.substr(0, name_start));
    std::string_view file = path.substr(name_start);
    // Only the last dot counts: "a.tar.gz" gives "a.tar" and ".gz", and ".rc" gives an empty name
    // with extension ".rc".
    std::size_t dot = file.rfind('.');
    // "." and ".." name directories; they have no extension.
    if (dot == std::string_view::npos || file == "." || file == "..") dot = file.size();
    parts.name = std::string(file.substr(0, dot));
    parts.extension = std::string(file.substr(dot));
    return parts;
}

std::vector<std::string> split_components(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        // Adjacent, leading or trailing separators leave an empty range here, which is skipped.
        if (end > start) parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string host_path(std::string_view dos_path) {
    if (starts_with_drive(dos_path)) dos_path.remove_prefix(2);
    std::string result(dos_path);
    for (char& c : result) {
        if (c == '\\') c = '/';
    }
    return result;
}
