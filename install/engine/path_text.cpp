// Small texts of paths shared by the copy, extract and file steps.
#include "install/engine/path_text.h"

namespace {

constexpr std::size_t path_limit = 80;

}  // namespace

std::string without_blanks(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ') kept.push_back(c);
    return kept;
}

std::string tidy_path(std::string_view path) {
    std::string text(path.substr(0, path_limit));
    for (std::size_t at; (at = text.find("\\\\")) != std::string::npos;) text.erase(at, 1);
    return text;
}

std::string directory_of(std::string_view path) {
    const std::size_t end = path.find_last_of("\\:");
    return end == std::string_view::npos ? std::string() : std::string(path.substr(0, end + 1));
}
