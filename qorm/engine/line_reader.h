// A source file held in memory and cut into the pieces that the scanner reads
// as lines. Holding the whole file lets the look-ahead over following lines
// mark a position and come back to it on any file the host can open, and
// lets it find the next ')' without reading a line twice.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// The longest piece of a line that one read takes, its line end included; a
// longer line is read as several pieces, each counting as a line.
inline constexpr std::size_t line_piece_limit = 508;

// One piece of text: [begin, end). The piece's line end, when it has one, is
// its last character ('\n').
struct LineText {
    const char* begin = nullptr;
    const char* end = nullptr;
};

// The bytes of a file, with every CR that stands before an LF removed (a CR
// LF line end is one line end), and the offsets at which its pieces start.
struct SourceText {
    std::string bytes;
    std::vector<std::size_t> piece_starts;  // one per piece, then bytes.size()
};

// Folds CR LF to LF in place, as a DOS text-mode read does (sources and
// word files often come from a DOS disk). A CR that is not followed by LF
// stays: it is an ordinary character of the line, as it was on the system
// these files come from.
void fold_line_ends(std::string& bytes);

// Reads `file` from its current position to its end (a read error counts as
// the end) and cuts it into pieces. Never fails: unreadable means empty.
void load_source(std::FILE* file, SourceText& source);

// Same for a text already in memory (tests and callers that hold the text).
void load_source_text(std::string text, SourceText& source);

// Opens the file at `path` and loads it. False when it cannot be opened or
// is not a regular file (a directory or a device is no header).
bool load_source_path(const std::string& path, SourceText& source);

inline std::size_t piece_count(const SourceText& source) {
    return source.piece_starts.size() - 1;
}

inline LineText piece_text(const SourceText& source, std::size_t piece) {
    const char* base = source.bytes.data();
    return {base + source.piece_starts[piece], base + source.piece_starts[piece + 1]};
}

// The piece that holds byte `offset` (offset < bytes.size()).
std::size_t piece_holding(const SourceText& source, std::size_t offset);

// Reads one file's pieces in order. `next_piece` is the reader's file
// position: marking it and putting it back is how the look-ahead returns.
struct LineReader {
    const SourceText* source = nullptr;
    std::size_t next_piece = 0;
    // The last answer of find_close_paren: the first ')' at or after
    // paren_from is at paren_at (npos: none up to the end). Scans move forward
    // and only ever come back to a mark, so this one entry keeps repeated
    // look-aheads over the same lines linear.
    std::size_t paren_from = static_cast<std::size_t>(-1);
    std::size_t paren_at = 0;
};

// Takes the next piece; false at the end of the file.
inline bool read_line(LineReader& reader, LineText& line) {
    if (reader.next_piece >= piece_count(*reader.source)) return false;
    line = piece_text(*reader.source, reader.next_piece++);
    return true;
}

inline constexpr std::size_t no_paren = static_cast<std::size_t>(-1);

// Offset of the first ')' at or after byte `offset` of the file, or no_paren.
std::size_t find_close_paren(LineReader& reader, std::size_t offset);
