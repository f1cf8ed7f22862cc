// Reading the --files-from list.
#include "qorm/engine/files_from.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "qorm/engine/checked_output.h"
#include "qorm/engine/regular_file.h"

namespace {

// Keeps one list open at a time in file-level state shared by the functions below. Opening sets
// the stream and its name, each later call pulls one pattern from it, and closing resets the
// stream to null, which makes further pulls return false.
std::FILE* list_file = nullptr;
std::string list_name;

bool is_blank_line(const std::string& line) {
    return line.find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

bool open_files_from(const std::string& name, std::FILE* errors) {
    close_files_from();
    list_name = name;
    if (name == "-") {
        list_file = stdin;
        return true;
    }
    // Checked before fopen, which on Linux can open a directory for reading and fail only at the
    // first read.
    if (names_directory(name)) {
        std::fprintf(errors, "qorm: --files-from=%s: is a directory\n", name.c_str());
        return false;
    }
    list_file = std::fopen(name.c_str(), "r");
    if (list_file == nullptr) {
        std::fprintf(errors, "qorm: --files-from=%s: %s\n", name.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool next_listed_pattern(std::string& pattern, std::FILE* errors) {
    if (list_file == nullptr) return false;
    // getline grows this buffer as needed; being static, it is reused by later calls, while the
    // caller gets a copy.
    static char* line = nullptr;
    static std::size_t room = 0;
    while (true) {
        // Cleared so that a stale code is not reported; if it is still 0 after a failure, EIO is
        // used.
        errno = 0;
        const ssize_t got = getline(&line, &room, list_file);
        if (got < 0) {
            if (std::ferror(list_file)) {
                std::fprintf(errors, "qorm: --files-from=%s: read error: %s\n", list_name.c_str(),
                             std::strerror(errno != 0 ? errno : EIO));
                // _Exit does not flush stdio buffers, so report text already written would be lost
                // without this.
                std::fflush(stdout);
                std::_Exit(write_failure_status);
            }
            return false;
        }
        pattern.assign(line, static_cast<std::size_t>(got));
        if (!pattern.empty() && pattern.back() == '\n') pattern.pop_back();
        // "a.c\r\n" arrives as 5 bytes and leaves as "a.c"; a last line ending in a bare CR loses
        // it too.
        if (!pattern.empty() && pattern.back() == '\r') pattern.pop_back();
        if (!is_blank_line(pattern)) return true;
    }
}

void close_files_from() {
    if (list_file != nullptr && list_file != stdin) std::fclose(list_file);
    list_file = nullptr;
}

void suggest_files_from(std::FILE* errors) {
    std::fputs(
        "qorm: to read more files, list them one a line with --files-from=FILE (- for standard "
        "input), or give quoted patterns such as 'src/*.c' that qorm expands itself\n",
        errors);
}
