// The detail block reader. Names are read at whatever length the scanner
// produced them, so there is no fixed-size buffer anywhere.
//
// The report visits the blocks in name order, not in the order they were
// written, so reading them through the stream would refill its buffer at
// nearly every block. The reader maps the file instead and reads each block
// straight from its pages: nothing of it is copied into the program's memory,
// and the kernel keeps only the pages being read. The map is made again
// whenever the file has changed.
#include "qorm/report/detail_reader.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qorm/engine/byte_search.h"
#include "qorm/engine/checked_output.h"
#include "qorm/engine/detail_block.h"
#include "qorm/engine/detail_file.h"
#include "qorm/engine/out_of_memory.h"

namespace {

struct DetailView {
    const char* bytes = nullptr;  // the mapped file, null when it is empty
    std::size_t size = 0;
    std::uint64_t version = 0;
    bool taken = false;
};

// At namespace scope rather than inside a function, so that each of the
// many small reads does not first ask whether it has been made. The map is
// one for the process; the read position is one per thread, since parts of
// the report are put together on several threads at once, each reading
// blocks of its own (see prepare_detail_reading).
constinit DetailView the_view;
constinit thread_local std::size_t read_at = 0;

DetailView& view() {
    return the_view;
}

// What isspace answers in the C locale qorm runs in, without a call into the
// library for every byte of every name.
bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Where the word that starts at `i` ends: at the first blank or line end, or
// at `size`. Eight bytes are looked at a time while none is below '!', as
// every blank and line end is; the first such byte is then taken up by the
// exact test.
std::size_t word_end(const char* bytes, std::size_t i, std::size_t size) {
    using namespace byte_search;
    for (; i + word_size <= size; i += word_size) {
        const std::uint64_t below = bytes_below(load_word(bytes + i), '!');
        if (below != 0) {
            i += first_marked(below);
            break;
        }
    }
    while (i < size && !is_space(bytes[i])) ++i;
    return i;
}

void release_map(DetailView& v) {
    if (v.bytes != nullptr) munmap(const_cast<char*>(v.bytes), v.size);
    v.bytes = nullptr;
    v.size = 0;
    read_at = 0;
    v.taken = false;
}

// Maps the file as it stands once the stream has handed its buffered blocks
// to it (a block the disk refuses ends the run there, see checked_output.h). The stream position is
// left alone, so a writer may go on appending after the report has read. A temporary file can
// always be mapped; what fails is the address space, and that ends the run as every other
// exhaustion of memory does.
bool take_map(DetailView& v) {
    release_map(v);
    if (detail_file == nullptr) return false;
    if (std::fflush(detail_file) != 0) write_failed("the temporary file");
    struct stat status {};
    if (fstat(fileno(detail_file), &status) != 0) return false;
    if (status.st_size > 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fileno(detail_file), 0);
        if (map == MAP_FAILED) out_of_memory();
        v.bytes = static_cast<const char*>(map);
        v.size = size;
    }
    v.version = detail_file_version;
    v.taken = true;
    return true;
}

bool at_end(const DetailView& c) {
    return !c.taken || read_at >= c.size;
}

// Blanks between the items of one line; line ends, tabs and vertical tabs
// are structure and stay for the caller.
void skip_blanks(DetailView& c) {
    if (!c.taken) return;
    const char* bytes = c.bytes;
    const std::size_t size = c.size;
    std::size_t i = read_at;
    while (i < size && bytes[i] == detail_item_blank) ++i;
    read_at = i;
}

}  // namespace

bool prepare_detail_reading() {
    DetailView& c = view();
    if (detail_file == nullptr) release_map(c);  // the closed file's pages go with it
    if (detail_file == nullptr) return false;
    return (c.taken && c.version == detail_file_version) || take_map(c);
}

bool seek_detail_block(long position) {
    if (position < 0 || !prepare_detail_reading()) return false;
    // A position past the end reads as the end, as a stream would.
    read_at = static_cast<std::size_t>(position);
    return true;
}

int next_detail_char() {
    DetailView& c = view();
    if (detail_file == nullptr || at_end(c)) return detail_line_end;
    return static_cast<unsigned char>(c.bytes[read_at++]);
}

int peek_detail_char() {
    DetailView& c = view();
    if (detail_file == nullptr || at_end(c)) return detail_line_end;
    return static_cast<unsigned char>(c.bytes[read_at]);
}

std::string_view read_detail_view() {
    DetailView& c = view();
    if (detail_file == nullptr || !c.taken) return {};
    skip_blanks(c);
    const char* bytes = c.bytes;
    const std::size_t size = c.size;
    const std::size_t start = read_at;
    const std::size_t i = word_end(bytes, start, size);
    read_at = i;
    if (start >= i) return {};
    return std::string_view(bytes + start, i - start);
}

std::string read_detail_word() {
    return std::string(read_detail_view());
}

namespace {

// A number as the writer writes it, an optional '-' and a few digits, as a
// whole word; `end` is 0 for anything else, which a number never ends at.
struct OwnNumber {
    std::size_t end;
    long value;
};

OwnNumber own_number(const char* bytes, std::size_t size, std::size_t i) {
    const bool negative = i < size && bytes[i] == '-';
    if (negative) ++i;
    long value = 0;
    std::size_t digits = 0;
    while (i < size && digits < 10 && bytes[i] >= '0' && bytes[i] <= '9') {
        value = value * 10 + (bytes[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || (i < size && !is_space(bytes[i]))) return {0, 0};
    return {i, negative ? -value : value};
}

// A number of the writer's own, read in place after the blanks before it;
// false, with only the blanks read, for anything else.
bool read_number_in_place(DetailView& c, long& number) {
    skip_blanks(c);
    if (!c.taken) return false;
    const OwnNumber own = own_number(c.bytes, c.size, read_at);
    if (own.end == 0) return false;
    read_at = own.end;
    number = own.value;
    return true;
}

}  // namespace

long read_detail_number() {
    // Anything but the writer's own numbers goes through strtol as a word.
    long number = 0;
    if (detail_file != nullptr && read_number_in_place(view(), number)) return number;
    std::string digits = read_detail_word();
    return std::strtol(digits.c_str(), nullptr, 10);
}

void read_detail_numbers(std::vector<long>& numbers) {
    numbers.clear();
    DetailView& c = view();
    if (detail_file == nullptr || !c.taken) return;
    // next_detail_char and read_detail_number, with the view's fields held
    // in locals: the numbers stored would otherwise make the compiler read
    // them again for every character.
    const char* const bytes = c.bytes;
    const std::size_t size = c.size;
    std::size_t i = read_at;
    while (i < size && bytes[i++] != detail_line_end) {
        while (i < size && bytes[i] == detail_item_blank) ++i;
        const OwnNumber own = own_number(bytes, size, i);
        if (own.end != 0) {
            numbers.push_back(own.value);
            i = own.end;
        } else {
            read_at = i;
            numbers.push_back(read_detail_number());
            i = read_at;
        }
    }
    read_at = i;
}

std::vector<std::string> read_callee_line(long position) {
    std::vector<std::string> callees;
    if (!seek_detail_block(position)) return callees;
    while (next_detail_char() != detail_line_end) {
        callees.push_back(read_detail_word());
        read_detail_number();
    }
    return callees;
}
