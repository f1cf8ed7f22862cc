// Whole-file helpers and temporary directories over std::filesystem.
#include "tests/support/test_files.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Makes everything below `path` writable again, so that tests may leave
// read-only files and directories behind.
void make_writable(const fs::path& path) {
    std::error_code ignored;
    // Access is granted before the directory is listed, because one without read or search
    // permission could not be walked.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Links to directories are not entered, which keeps the walk inside the tree and out of link
    // cycles.
    if (fs::is_directory(path, ignored) && !fs::is_symlink(path, ignored)) {
        for (const auto& entry : fs::directory_iterator(path, ignored)) make_writable(entry.path());
    }
}

}  // namespace

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // When the file did not open, nothing is inserted and the result stays empty. Binary mode
    // keeps "\r\n" as it is.
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // "one\n\nthree" gives three lines, the middle one empty; an empty text gives none, and a
    // final line end adds no extra line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> read_lines(const fs::path& path) {
    return lines_of(read_file(path));
}

bool write_file(const fs::path& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing flushes the buffer, so a write that fails only then still shows in the stream state
    // tested next.
    out.close();
    return static_cast<bool>(out);
}

TempDir::TempDir(std::string_view prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    std::error_code failed;
    // mkdtemp replaces the X's in the pattern itself. Its failure leaves path_ empty, which the
    // check below catches.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = fs::canonical(pattern, failed).string();
    if (path_.empty() || failed) {
        std::fprintf(stderr, "cannot make a temporary directory from %s\n", pattern.c_str());
        std::abort();
    }
}

TempDir::~TempDir() {
    // Must come before the removal: an ordinary user cannot delete entries from a directory
    // without write permission.
    make_writable(path_);
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
