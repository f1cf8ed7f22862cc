// Small texts of paths shared by the copy, extract and file steps.
#include "install/engine/path_text.h"

#include "host/upper_case.h"

std::string without_blanks(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ') kept.push_back(c);
    return kept;
}

// Blanks are removed after the case change, so " a: b" becomes "A:B".
std::string upper_without_blanks(std::string_view text) {
    return without_blanks(upper_case(text));
}

std::string single_backslashes(std::string_view text) {
    std::string single;
    // Each backslash is compared with the last character kept, not the last one read, so a run of
    // any length shrinks to one, a leading run included.
    for (char c : text)
        if (c != '\\' || single.empty() || single.back() != '\\') single.push_back(c);
    return single;
}

std::string tidy_path(std::string_view path) {
    return single_backslashes(path.substr(0, path_limit));
}

std::string directory_of(std::string_view path) {
    // For "C:\TMP\*.*" the last separator is at index 6, so seven characters are kept. The npos
    // test must come first, because npos + 1 wraps to 0.
    const std::size_t end = path.find_last_of("\\:");
    return end == std::string_view::npos ? std::string() : std::string(path.substr(0, end + 1));
}

SplitSpec split_spec(std::string_view spec) {
    SplitSpec split;
    split.directory = directory_of(spec);
    // directory_of returns a prefix of `spec`, so its length is exactly where the rest begins.
    const std::string_view file = spec.substr(split.directory.size());
    const std::size_t dot = file.find('.');
    // Without a dot, npos makes substr take the whole rest. "A:X.TAR.GZ" gives "X" and ".TAR.GZ".
    split.name = std::string(file.substr(0, dot));
    if (dot != std::string_view::npos) split.extension = std::string(file.substr(dot));
    return split;
}

bool copy_path_fits(std::string_view destination, std::string_view name) {
    return destination.size() + 1 + name.size() <= path_limit;
}

bool extract_path_fits(std::string_view destination, std::string_view archive_name) {
    return destination.size() + archive_name.size() <= path_limit;
}
