// The reserved-word tree. It stays unbalanced and in insertion order on
// purpose: a '*' word is found only where the search passes it, so the
// tree's shape decides what is reserved. The delivered word files are
// written in an order that makes this tree balanced.
#include "qorm/engine/reserved_words.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/dir_search.h"
#include "host/dos_path.h"
#include "qorm/engine/line_reader.h"
#include "qorm/engine/name_hash.h"

ReservedWordNode* reserved_words = nullptr;

namespace {

// Every token of every file is looked up, most of them many times, so the
// answers are kept in a cache of fixed size (a colliding name takes the
// entry over). The tree only ever grows by a new leaf on an empty link, so
// a search that found a word finds it for good, and one that ended at an
// empty link gives the same answer while that link stays empty; once a
// word hangs there, the search goes on from it.
//
// An entry fills one cache line and holds its name itself, so that a
// lookup reads one place in memory, and the hash, which tells almost every
// other name apart before the names are compared. A longer name (rare: a
// long member path) is not kept and is searched for every time.
constexpr std::size_t cached_name_limit = 42;

struct alignas(64) CachedAnswer {
    std::uint64_t hash = 0;
    ReservedWordNode** end_link = nullptr;  // where the search ended; null: the entry is free
    std::uint8_t length = 0;
    bool found = false;
    char name[cached_name_limit];
};
static_assert(sizeof(CachedAnswer) == 64);

constexpr std::size_t cache_entries = 1 << 15;

// Zero-filled by the loader (all entries free), so reached without a guard
// or a test on every lookup.
constinit std::array<CachedAnswer, cache_entries> answer_cache{};

// Threads that read modules ahead search the tree while the reader adds
// type names to it (see reserved_answer). A word is hung on its link only
// once it is whole, and a link is read with the matching order, so that a
// search on any thread sees either no node there or the whole node.
ReservedWordNode* load_link(ReservedWordNode* const& link) {
    return std::atomic_ref<ReservedWordNode* const>(link).load(std::memory_order_acquire);
}

void store_link(ReservedWordNode*& link, ReservedWordNode* node) {
    std::atomic_ref<ReservedWordNode*>(link).store(node, std::memory_order_release);
}

// The byte of a text at a position, 0 past its end, as a signed 8-bit
// value.
int signed_byte_at(std::string_view text, std::size_t i) {
    return i < text.size() ? static_cast<signed char>(text[i]) : 0;
}

// compare_word from position i on, the bytes before it being equal and no
// '*' of the word among them.
int compare_word_from(std::string_view name, std::string_view word, std::size_t i) {
    for (;; ++i) {
        int n = signed_byte_at(name, i);
        int w = signed_byte_at(word, i);
        bool word_star = i < word.size() && word[i] == '*';
        if (n != w && !word_star) return n - w;
        if (i >= name.size() || word_star) return 0;
    }
}

// compare_word with a node's word. Up to the end of the shorter text and
// the word's first '*' every byte is an ordinary one, so that part is
// compared plainly; most searches decide there, at the first byte or two.
int compare_with_node(std::string_view name, const ReservedWordNode& node) {
    const std::string& word = node.word;
    const std::size_t plain = std::min(name.size(), node.plain_length);
    std::size_t i = 0;
    while (i < plain && name[i] == word[i]) ++i;
    if (i < plain) return static_cast<signed char>(name[i]) - static_cast<signed char>(word[i]);
    return compare_word_from(name, word, i);
}

// The link where a search for `name` ends: the link to an equal node, or
// the empty link where a new node belongs.
ReservedWordNode** search_link_from(ReservedWordNode** link, std::string_view name) {
    for (ReservedWordNode* node = load_link(*link); node != nullptr; node = load_link(*link)) {
        int order = compare_with_node(name, *node);
        if (order == 0) break;
        link = order < 0 ? &node->left : &node->right;
    }
    return link;
}

ReservedWordNode** search_link(std::string_view name) {
    return search_link_from(&reserved_words, name);
}

bool holds(const CachedAnswer& entry, std::string_view name, std::uint64_t hash) {
    return entry.hash == hash && entry.end_link != nullptr && entry.length == name.size() &&
           std::memcmp(entry.name, name.data(), name.size()) == 0;
}

// The answer for a name through a cache entry: the entry's answer, made
// anew when it holds another name, carried on when a word has been hung
// where its search ended. Gives the link where the search ends.
ReservedWordNode** answer_through(CachedAnswer& entry, std::string_view name, std::uint64_t hash) {
    if (name.size() > cached_name_limit) return search_link(name);
    if (!holds(entry, name, hash)) {
        entry.hash = hash;
        entry.length = static_cast<std::uint8_t>(name.size());
        std::memcpy(entry.name, name.data(), name.size());
        entry.end_link = search_link(name);
        entry.found = load_link(*entry.end_link) != nullptr;
        return entry.end_link;
    }
    if (entry.found || load_link(*entry.end_link) == nullptr) return entry.end_link;
    // A word was hung where the search ended: the search goes on from it.
    entry.end_link = search_link_from(entry.end_link, name);
    entry.found = load_link(*entry.end_link) != nullptr;
    return entry.end_link;
}

// The pieces of a word file's text, line ends folded: up to 80 characters
// each, the line end included, as a DOS text-mode read gives them.
template <typename Piece>
void for_each_text_piece(const std::string& text, Piece&& piece) {
    constexpr std::size_t piece_length = 80;
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = std::string_view(text).substr(at, piece_length);
        const std::size_t lf = rest.find('\n');
        const std::size_t length = lf == std::string_view::npos ? rest.size() : lf + 1;
        piece(rest.substr(0, length));
        at += length;
    }
}

}  // namespace

int compare_word(std::string_view name, std::string_view word) {
    return compare_word_from(name, word, 0);
}

void add_reserved_word(std::string_view word) {
    ReservedWordNode** link = search_link(word);
    if (*link != nullptr) return;
    store_link(*link,
               new ReservedWordNode{std::string(word), std::min(word.find('*'), word.size())});
}

bool is_reserved(std::string_view name) {
    return is_reserved(name, name_hash(name));
}

bool is_reserved(std::string_view name, std::uint64_t hash) {
    return *answer_through(answer_cache[hash & (cache_entries - 1)], name, hash) != nullptr;
}

// Smaller than the scanner's own: a thread that reads ahead meets each
// module once, and several such threads may run.
constexpr std::size_t ahead_cache_entries = 1 << 13;

struct ReservedAnswerCache {
    std::array<CachedAnswer, ahead_cache_entries> entries{};
};

ReservedAnswerCache* make_reserved_answer_cache() {
    return new ReservedAnswerCache;
}

void free_reserved_answer_cache(ReservedAnswerCache* cache) {
    delete cache;
}

ReservedWordNode** reserved_answer(std::string_view name, std::uint64_t hash,
                                   ReservedAnswerCache& cache) {
    ReservedWordNode** link =
        answer_through(cache.entries[hash & (ahead_cache_entries - 1)], name, hash);
    return load_link(*link) != nullptr ? nullptr : link;
}

bool is_reserved_after(std::string_view name, ReservedWordNode** answer) {
    if (answer == nullptr) return true;
    if (load_link(*answer) == nullptr) return false;
    return load_link(*search_link_from(answer, name)) != nullptr;
}

bool read_word_file(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return false;
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, got);
    std::fclose(file);
    fold_line_ends(text);
    for_each_text_piece(text, [](std::string_view line) {
        if (line[0] == '*') return;
        if (line.back() == '\n') line.remove_suffix(1);
        add_reserved_word(line);
    });
    return true;
}

void load_word_file(const std::string& directory, const std::string& file_name) {
    if (read_word_file(host_path(directory + file_name))) return;
    // A DOS disk, and so the installer, writes the names in capitals.
    for (const DirEntry& entry : search_directory(directory, file_name, 0)) {
        if (read_word_file(host_path(directory + entry.name))) return;
    }
    std::fprintf(stderr, "\n\aERROR: Can't find %s\n", file_name.c_str());
    std::fputs("* * * * Terminating...\n", stderr);
    std::exit(0);
}

void reset_reserved_words() {
    // Iterative, since a table built from sorted words is one long chain.
    std::vector<ReservedWordNode*> pending;
    if (reserved_words != nullptr) pending.push_back(reserved_words);
    while (!pending.empty()) {
        ReservedWordNode* node = pending.back();
        pending.pop_back();
        if (node->left != nullptr) pending.push_back(node->left);
        if (node->right != nullptr) pending.push_back(node->right);
        delete node;
    }
    reserved_words = nullptr;
    for (CachedAnswer& entry : answer_cache) entry.end_link = nullptr;
}
