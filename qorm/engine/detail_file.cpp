// The detail file is an unnamed temporary file: it has no name on disk from
// the moment it is made, so it disappears however the run ends. A write it
// refuses ends the run (checked_output.h): a block lost would make the
// report silently wrong.
#include "qorm/engine/detail_file.h"

#include "qorm/engine/checked_output.h"

std::FILE* detail_file = nullptr;
std::uint64_t detail_file_version = 0;

namespace {

// Where the next block goes: the bytes appended since the file was opened.
long detail_end = 0;

}  // namespace

bool open_detail_file() {
    close_detail_file();
    detail_file = open_temporary_file();
    // A large buffer: the blocks come one per function body, and a write to
    // the system for every few of them was a share of the run. A stream
    // that has been positioned knows its offset, so that ftell (once per
    // block) needs no system call.
    if (detail_file != nullptr) {
        // The buffer is the file's until it is closed, and only one is
        // open at a time.
        static char buffer[std::size_t{1} << 20];
        std::setvbuf(detail_file, buffer, _IOFBF, sizeof buffer);
        std::fseek(detail_file, 0, SEEK_SET);
    }
    detail_end = 0;
    ++detail_file_version;
    return detail_file != nullptr;
}

void close_detail_file() {
    if (detail_file != nullptr) std::fclose(detail_file);
    detail_file = nullptr;
    ++detail_file_version;
}

long append_detail_block(std::string_view block) {
    if (detail_file == nullptr) return -1;
    // Seeking to the end flushes the stream, so it is done only when a
    // reader has moved the position away from the end.
    if (std::ftell(detail_file) != detail_end) {
        if (std::fseek(detail_file, 0, SEEK_END) != 0) write_failed("the temporary file");
        detail_end = std::ftell(detail_file);
    }
    const long start = detail_end;
    if (std::fwrite(block.data(), 1, block.size(), detail_file) != block.size())
        write_failed("the temporary file");
    detail_end += static_cast<long>(block.size());
    ++detail_file_version;
    return start;
}
