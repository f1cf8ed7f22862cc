// Loading a source file into memory and cutting it into line pieces.
#include "qorm/engine/line_reader.h"

#include "qorm/engine/regular_file.h"

#include <sys/stat.h>
#include <algorithm>
#include <cstring>

namespace {

void cut_pieces(SourceText& source) {
    source.piece_starts.clear();
    const char* base = source.bytes.data();
    const std::size_t n = source.bytes.size();
    std::size_t at = 0;
    while (at < n) {
        source.piece_starts.push_back(at);
        const std::size_t room = std::min(line_piece_limit, n - at);
        const void* lf = std::memchr(base + at, '\n', room);
        at = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) + 1 : at + room;
    }
    source.piece_starts.push_back(n);
}

}  // namespace

void fold_line_ends(std::string& bytes) {
    // Most files have no CR at all: nothing moves before the first one.
    const void* first_cr = std::memchr(bytes.data(), '\r', bytes.size());
    if (first_cr == nullptr) return;
    std::size_t out = static_cast<std::size_t>(static_cast<const char*>(first_cr) - bytes.data());
    const std::size_t n = bytes.size();
    for (std::size_t in = out; in < n; ++in) {
        if (bytes[in] == '\r' && in + 1 < n && bytes[in + 1] == '\n') continue;
        bytes[out++] = bytes[in];
    }
    bytes.resize(out);
}

void load_source_text(std::string text, SourceText& source) {
    source.bytes = std::move(text);
    fold_line_ends(source.bytes);
    cut_pieces(source);
}

void load_source(std::FILE* file, SourceText& source) {
    // A regular file is read straight into a string of its size; the loop
    // goes on past that size for a file that grows, or one (a pipe) whose
    // size the host does not know.
    std::string bytes;
    struct stat info {};
    std::size_t expected = 0;
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        expected = static_cast<std::size_t>(info.st_size);
    std::size_t have = 0;
    for (std::size_t room = expected + 1;; room = 65536) {
        bytes.resize(have + room);
        const std::size_t got = std::fread(bytes.data() + have, 1, room, file);
        have += got;
        if (got < room) break;
    }
    bytes.resize(have);
    load_source_text(std::move(bytes), source);
}

bool load_source_path(const std::string& path, SourceText& source) {
    std::FILE* file = open_regular_file(path);
    if (!file) return false;
    load_source(file, source);
    std::fclose(file);
    return true;
}

std::size_t piece_holding(const SourceText& source, std::size_t offset) {
    auto it = std::upper_bound(source.piece_starts.begin(), source.piece_starts.end(), offset);
    return static_cast<std::size_t>(it - source.piece_starts.begin()) - 1;
}

std::size_t find_close_paren(LineReader& reader, std::size_t offset) {
    if (reader.paren_from != no_paren && offset >= reader.paren_from &&
        (reader.paren_at == no_paren || offset <= reader.paren_at))
        return reader.paren_at;
    const std::string& bytes = reader.source->bytes;
    std::size_t found = no_paren;
    if (offset < bytes.size()) {
        const void* hit = std::memchr(bytes.data() + offset, ')', bytes.size() - offset);
        if (hit) found = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
    }
    reader.paren_from = offset;
    reader.paren_at = found;
    return found;
}
