// Reading a command file's items into the argument list.
#include "qorm/engine/command_file.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "host/dos_path.h"
#include "qorm/engine/files_from.h"
#include "qorm/engine/long_options.h"
#include "qorm/engine/regular_file.h"
#include "qorm/engine/run_flags.h"

namespace {

// Opens for reading, refusing a directory (fopen would succeed on one and
// every read would fail).
std::FILE* open_text_file(const std::string& path) {
    if (names_directory(path)) return nullptr;
    return std::fopen(path.c_str(), "r");
}

// The next item of at most 159 non-white characters, or false at the end of
// the file (white space before the end gives no item).
bool read_item(std::FILE* file, std::string& item) {
    item.clear();
    int c;
    do {
        c = std::fgetc(file);
    } while (c != EOF && std::isspace(c));
    while (c != EOF && !std::isspace(c)) {
        item.push_back(static_cast<char>(c));
        if (item.size() == max_argument_length) return true;
        c = std::fgetc(file);
    }
    return !item.empty();
}

}  // namespace

bool read_command_file(std::string_view name) {
    std::string name_text(name);
    std::FILE* file = open_text_file(host_path(name_text));
    if (file == nullptr) {
        std::fprintf(stderr, "Unable to open command file: %s\n", name_text.c_str());
        return false;
    }
    std::string item;
    while (true) {
        // Only a non-white character ahead counts as more to read, so a
        // file whose 200th item is followed by white space alone ends
        // quietly.
        int c;
        do {
            c = std::fgetc(file);
        } while (c != EOF && std::isspace(c));
        if (c == EOF) break;
        std::ungetc(c, file);
        if (argument_count >= max_arguments) {
            // In a JSON document or a graph these lines would break what the
            // reading program gets; they go with the other messages then.
            std::FILE* out = long_options.format == ReportFormat::text ? stdout : stderr;
            std::fprintf(out, "\nThe command file: %s\n", name_text.c_str());
            std::fprintf(out, "has exceeded the the maximum item number of: %d\n", max_arguments);
            std::fprintf(out, "The command file's command file list will be truncated.\n");
            std::fprintf(out, "The last command loaded was: %s\n\n",
                         argument_list[max_arguments - 1].c_str());
            suggest_files_from(stderr);
            break;
        }
        if (read_item(file, item)) append_argument(item);
    }
    std::fclose(file);
    return true;
}
