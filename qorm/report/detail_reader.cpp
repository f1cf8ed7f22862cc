// The detail block reader. Names are read at whatever length the scanner
// produced them, so there is no fixed-size buffer anywhere.
#include "qorm/report/detail_reader.h"

#include <cctype>
#include <cstdlib>

#include "qorm/engine/detail_file.h"

bool seek_detail_block(long position) {
    return detail_file != nullptr && position >= 0 &&
           std::fseek(detail_file, position, SEEK_SET) == 0;
}

int next_detail_char() {
    if (detail_file == nullptr) return '\n';
    int c = std::fgetc(detail_file);
    return c == EOF ? '\n' : c;
}

int peek_detail_char() {
    if (detail_file == nullptr) return '\n';
    int c = std::fgetc(detail_file);
    if (c == EOF) return '\n';
    std::ungetc(c, detail_file);
    return c;
}

namespace {

// Blanks between the items of one line; line ends, tabs and vertical tabs
// are structure and stay for the caller.
void skip_blanks() {
    if (detail_file == nullptr) return;
    int c;
    while ((c = std::fgetc(detail_file)) == ' ') {
    }
    if (c != EOF) std::ungetc(c, detail_file);
}

}  // namespace

std::string read_detail_word() {
    std::string word;
    skip_blanks();
    if (detail_file == nullptr) return word;
    int c;
    while ((c = std::fgetc(detail_file)) != EOF && !std::isspace(c))
        word.push_back(static_cast<char>(c));
    if (c != EOF) std::ungetc(c, detail_file);
    return word;
}

long read_detail_number() {
    std::string digits = read_detail_word();
    return std::strtol(digits.c_str(), nullptr, 10);
}

std::vector<std::string> read_callee_line(long position) {
    std::vector<std::string> callees;
    if (!seek_detail_block(position)) return callees;
    while (next_detail_char() != '\n') {
        callees.push_back(read_detail_word());
        read_detail_number();
    }
    return callees;
}
