// Word wrapping of a plain message for a terminal of any width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Cuts `text` into lines of at most `width` characters (bytes; the text is
// ASCII), breaking at blanks, which are dropped at the break. A word longer
// than a whole line is cut where the line ends. A width below 1 counts as 1.
std::vector<std::string> wrap_words(std::string_view text, int width);

}  // namespace host
