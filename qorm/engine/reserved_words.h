// The reserved-word table: names the report leaves out (keywords, type
// words, library and Windows names). An unbalanced binary search tree in the
// order the words were added; a stored word may end in a '*' part that
// matches any rest of a name, which works only where the search passes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct ReservedWordNode {
    std::string word;
    std::size_t plain_length = 0;  // the word's length up to its first '*'
    ReservedWordNode* left = nullptr;
    ReservedWordNode* right = nullptr;
};

// The root; null while the table is empty.
extern ReservedWordNode* reserved_words;

// Compares a name with a stored word from the start: equal (0) when both
// end together or the word has '*' where they still agree; otherwise the
// name's byte minus the word's byte at the first difference, both as signed
// 8-bit values (an ended text gives 0). A '*' in the name is an ordinary
// character.
int compare_word(std::string_view name, std::string_view word);

// Hangs a new node where the search for the word ends; nothing when a stored
// word is equal to it.
void add_reserved_word(std::string_view word);

// True when the search meets a stored word equal to the name.
bool is_reserved(std::string_view name);

// The same, for a name whose name_hash the caller already has.
bool is_reserved(std::string_view name, std::uint64_t hash);

// Answers for threads that read modules ahead of the one being scanned,
// while that scan may add words (type names) to the table. Such an answer
// stays right whatever is added afterwards: a name found reserved stays
// reserved, since the path to its word never changes, and a search that
// ended at an empty link gives the same answer until a word hangs there,
// when it goes on from that word. Each thread keeps a cache of its own.
struct ReservedAnswerCache;
ReservedAnswerCache* make_reserved_answer_cache();
void free_reserved_answer_cache(ReservedAnswerCache* cache);

// On any thread: null when the name (whose name_hash is `hash`) is reserved
// now, else the empty link where its search ended.
ReservedWordNode** reserved_answer(std::string_view name, std::uint64_t hash,
                                   ReservedAnswerCache& cache);

// On the thread that adds words: whether the name is reserved now, given an
// answer that reserved_answer gave for it earlier.
bool is_reserved_after(std::string_view name, ReservedWordNode** answer);

// Adds every word of a word file in file order: lines beginning with '*' are
// comments; every other line is one word, its text up to its line end, taken
// exactly (blanks included, an empty line an empty word); a line is read 80
// characters at a time (line end included), so a longer line gives several
// words. "\r\n" counts as one line end, as on DOS. False when the file
// cannot be opened.
bool read_word_file(const std::string& path);

// Loads `file_name` from `directory` (a prefix ending in '/'); when no file of
// exactly that name is there, one whose name differs only in letter case is
// taken. When none opens, "\n\aERROR: Can't find %s\n" and "* * * *
// Terminating...\n" go to the standard error stream and the run ends with
// exit status 0.
void load_word_file(const std::string& directory, const std::string& file_name);

// Empties the table (for tests).
void reset_reserved_words();
