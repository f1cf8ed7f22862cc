// The reserved-word learning dialogue (-l): offers every function name, then
// every global name, and appends those the user accepts to res_word.txt.
#pragma once

#include <cstdio>

// How the dialogue ended. The driver ends the run after any of them; the
// messages of the two failures have already been written to err.
enum class LearningOutcome {
    all_offered,   // every name was offered
    quit,          // the user pressed q or Q, or the input ended
    open_failed,   // res_word.txt could not be opened for appending
    write_failed,  // a word could not be written
};

// Runs the dialogue over the symbol store's function and global trees.
// Keys are read one at a time from in: from a terminal without waiting for
// Enter and echoed by the terminal; from anything else one byte each,
// echoed to out. The end of input counts as 'q'. Words go to word_file
// (the current directory's res_word.txt by default), created when absent;
// an existing file whose name differs from word_file's only in letter case
// is the one appended to.
LearningOutcome learn_words(std::FILE* in, std::FILE* out, std::FILE* err = stderr,
                            const char* word_file = "res_word.txt");
