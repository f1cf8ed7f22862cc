// The learning dialogue. Each accepted word is flushed at once, so that a
// quit (or anything else that ends the run) keeps every word accepted so far
// and a full disk is noticed at the word that did not fit.
#include "qorm/engine/word_learning.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <string>
#include <vector>

#include "host/dir_search.h"
#include "qorm/engine/console_key.h"
#include "qorm/engine/symbol_store.h"

namespace {

// One key. From a terminal the key is taken without waiting for Enter and
// the terminal echoes it; from a pipe or file the byte is echoed here, so a
// transcript shows the answers as a screen would.
int read_key_with_echo(std::FILE* in, std::FILE* out) {
    const int fd = fileno(in);
    if (fd >= 0 && isatty(fd)) {
        const int key = read_terminal_key(fd, true, out);
        return key < 0 ? EOF : key;
    }
    std::fflush(out);
    int key = std::fgetc(in);
    if (key != EOF) {
        std::fputc(key, out);
        std::fflush(out);
    }
    return key;
}

// The word file to append to. The program finds its words in a file of
// that name in any letter case (a DOS disk, and so the installer, writes
// RES_WORD.TXT), so when no file of exactly that name exists but one that
// differs only in case does, the words go there; a second file in lower
// case would hide the delivered words from the next run.
std::string word_file_to_append(const std::string& word_file) {
    struct stat info {};
    if (stat(word_file.c_str(), &info) == 0) return word_file;
    const std::size_t slash = word_file.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : word_file.substr(0, slash + 1);
    const std::string name = word_file.substr(directory.size());
    if (name.find_first_of("*?") != std::string::npos) return word_file;
    const std::vector<DirEntry> matches = search_directory(directory, name, 0);
    return matches.empty() ? word_file : directory + matches.front().name;
}

void terminating(std::FILE* err, const char* first_line) {
    std::fputs(first_line, err);
    std::fputs("* * * Terminating...\n", err);
}

// Offers one name; false when the dialogue is to end with `outcome`.
bool offer(const std::string& name, std::FILE* in, std::FILE* out, std::FILE* err, std::FILE* words,
           LearningOutcome& outcome) {
    std::fprintf(out, "\n%s?", name.c_str());
    int key = read_key_with_echo(in, out);
    // The end of the input answers every remaining question with 'q'.
    if (key == EOF) key = 'q';
    key = std::tolower(static_cast<unsigned char>(key));
    if (key == 'q') {
        outcome = LearningOutcome::quit;
        return false;
    }
    if (key == 'a') {
        if (std::fprintf(words, "%s\n", name.c_str()) < 0 || std::fflush(words) != 0) {
            terminating(err, "\n\a* * * File write error.\n");
            outcome = LearningOutcome::write_failed;
            return false;
        }
    }
    return true;
}

}  // namespace

LearningOutcome learn_words(std::FILE* in, std::FILE* out, std::FILE* err, const char* word_file) {
    std::FILE* words = std::fopen(word_file_to_append(word_file).c_str(), "a");
    if (words == nullptr) {
        terminating(err, "\n* * * Can't open RES_WORD.TXT\n");
        return LearningOutcome::open_failed;
    }
    std::fputs("\nTo add a word to the reserved word file, press 'a'.\n", out);
    std::fputs("To quit, press 'q'.\n", out);
    std::fputs("To skip the word, press any other key.\n\n", out);
    LearningOutcome outcome = LearningOutcome::all_offered;
    auto offer_all = [&](const auto& tree) {
        for (const auto& entry : tree)
            if (!offer(entry.first, in, out, err, words, outcome)) return false;
        return true;
    };
    // Functions first, then globals: a name that is both is offered twice.
    if (offer_all(function_tree)) offer_all(global_tree);
    std::fflush(out);
    if (std::fclose(words) != 0 && outcome != LearningOutcome::write_failed) {
        terminating(err, "\n\a* * * File write error.\n");
        outcome = LearningOutcome::write_failed;
    }
    return outcome;
}
