// Greedy wrapping: each line takes as many words as fit.
#include "host/word_wrap.h"

namespace host {

std::vector<std::string> wrap_words(std::string_view text, int width) {
    const std::size_t room = width < 1 ? 1 : static_cast<std::size_t>(width);
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        if (at == text.size()) break;
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end;
        if (!line.empty() && line.size() + 1 + word.size() > room) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        // A word that no line can hold is cut into pieces of a whole line.
        while (line.size() + word.size() > room) {
            const std::size_t take = room - line.size();
            line += word.substr(0, take);
            word.remove_prefix(take);
            lines.push_back(line);
            line.clear();
        }
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace host
