// The detail block reader. Names are read at whatever length the scanner
// produced them, so there is no fixed-size buffer anywhere.
//
// The report visits the blocks in name order, not in the order they were
// written, so reading them through the stream would refill its buffer at
// nearly every block. The reader takes one copy of the whole file instead
// and reads that, taking a new copy whenever the file has changed.
#include "qorm/report/detail_reader.h"

#include <cstdint>
#include <cstdlib>

#include "qorm/engine/detail_file.h"

namespace {

struct DetailCopy {
    std::string bytes;
    std::size_t at = 0;
    std::uint64_t version = 0;
    bool taken = false;
};

// At namespace scope rather than inside a function, so that each of the
// many small reads does not first ask whether it has been made.
constinit DetailCopy the_copy;

DetailCopy& copy() {
    return the_copy;
}

// What isspace answers in the C locale qorm runs in, without a call into the
// library for every byte of every name.
bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Copies the file from its start, leaving its stream position as it was
// found (a writer may go on appending after the report has read).
bool take_copy(DetailCopy& c) {
    c.bytes.clear();
    c.at = 0;
    c.taken = false;
    if (detail_file == nullptr) return false;
    const long position = std::ftell(detail_file);
    if (position < 0 || std::fseek(detail_file, 0, SEEK_SET) != 0) return false;
    char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, detail_file);
        c.bytes.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    std::clearerr(detail_file);
    std::fseek(detail_file, position, SEEK_SET);
    c.version = detail_file_version;
    c.taken = true;
    return true;
}

bool at_end(const DetailCopy& c) {
    return !c.taken || c.at >= c.bytes.size();
}

// Blanks between the items of one line; line ends, tabs and vertical tabs
// are structure and stay for the caller.
void skip_blanks(DetailCopy& c) {
    if (!c.taken) return;
    const char* bytes = c.bytes.data();
    const std::size_t size = c.bytes.size();
    std::size_t i = c.at;
    while (i < size && bytes[i] == ' ') ++i;
    c.at = i;
}

}  // namespace

bool seek_detail_block(long position) {
    DetailCopy& c = copy();
    if (detail_file == nullptr || position < 0) return false;
    if ((!c.taken || c.version != detail_file_version) && !take_copy(c)) return false;
    // A position past the end reads as the end, as a stream would.
    c.at = static_cast<std::size_t>(position);
    return true;
}

int next_detail_char() {
    DetailCopy& c = copy();
    if (detail_file == nullptr || at_end(c)) return '\n';
    return static_cast<unsigned char>(c.bytes[c.at++]);
}

int peek_detail_char() {
    DetailCopy& c = copy();
    if (detail_file == nullptr || at_end(c)) return '\n';
    return static_cast<unsigned char>(c.bytes[c.at]);
}

std::string_view read_detail_view() {
    DetailCopy& c = copy();
    if (detail_file == nullptr || !c.taken) return {};
    skip_blanks(c);
    const char* bytes = c.bytes.data();
    const std::size_t size = c.bytes.size();
    const std::size_t start = c.at;
    std::size_t i = start;
    while (i < size && !is_space(bytes[i])) ++i;
    c.at = i;
    if (start >= i) return {};
    return std::string_view(bytes + start, i - start);
}

std::string read_detail_word() {
    return std::string(read_detail_view());
}

long read_detail_number() {
    // The writer's own numbers, an optional '-' and a few digits, are read
    // in place; anything else goes through strtol as a word.
    DetailCopy& c = copy();
    if (detail_file != nullptr) {
        skip_blanks(c);
        std::size_t i = c.at;
        const bool negative = !at_end(c) && c.bytes[i] == '-';
        if (negative) ++i;
        long value = 0;
        std::size_t digits = 0;
        while (i < c.bytes.size() && digits < 10 && c.bytes[i] >= '0' && c.bytes[i] <= '9') {
            value = value * 10 + (c.bytes[i] - '0');
            ++i;
            ++digits;
        }
        const bool word_ends = i >= c.bytes.size() || is_space(c.bytes[i]);
        if (c.taken && digits > 0 && word_ends) {
            c.at = i;
            return negative ? -value : value;
        }
    }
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
