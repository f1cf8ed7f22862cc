// Tokens cut ahead: while the scanner reads one module, other threads walk
// the modules after it as the scanner will, with a fresh scan context, and
// note every name token they meet with its length, its hash, its first
// member access and the reserved-word table's answer. The scanner takes a
// note only where it reads a token at the very position the note starts;
// the walk ahead cannot know where the recogniser's look-ahead will pass
// over text, so there may be notes the scanner never meets and tokens with
// no note, which the scanner cuts itself. A token's cut depends only on the
// text of its line, and the answer stays right whatever type names the scan
// adds to the table (see reserved_answer), so a note taken is always the
// token the scanner would cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "qorm/engine/line_reader.h"
#include "qorm/engine/reserved_words.h"

struct TokenHint {
    std::uint32_t start = 0;              // the token's first byte in the file's bytes
    std::uint16_t length = 0;             // the token's length; it never leaves its line
    std::uint16_t member_at = 0;          // position of the first '.' or "->" in it, 0 for none
    std::uint64_t hash = 0;               // name_hash of the token
    ReservedWordNode** answer = nullptr;  // reserved_answer for the token
};

// Files from this size on get no notes: they would take several times the
// file's size, and such a file is read alone anyway.
inline constexpr std::size_t token_hint_file_limit = std::size_t{1} << 21;

// Walks the file's pieces from a fresh context and notes its tokens in
// order of position. Safe on any thread, with a cache of its own.
void make_token_hints(const SourceText& source, ReservedAnswerCache& cache,
                      std::vector<TokenHint>& hints);

// The caches of the threads that make notes, lent out to one job at a time
// and freed with the set. A set lives no longer than the reserved-word
// table it has answered from.
class ReservedAnswerCaches {
  public:
    ReservedAnswerCaches() = default;
    ReservedAnswerCaches(const ReservedAnswerCaches&) = delete;
    ReservedAnswerCaches& operator=(const ReservedAnswerCaches&) = delete;
    ~ReservedAnswerCaches();

    ReservedAnswerCache& lend();
    void give_back(ReservedAnswerCache& cache);

  private:
    std::mutex lock_;
    std::vector<ReservedAnswerCache*> all_;
    std::vector<ReservedAnswerCache*> free_;
};
