// DOS wildcard matching of file names.
#pragma once

#include <string_view>

// True when `name` matches `pattern`. Letters compare without regard to
// case; '?' stands for exactly one character, '*' for any run of characters
// (dots included). A pattern that ends in ".*" also matches the names that
// the pattern without ".*" matches, so "*.*" matches every name, also one
// without a dot, as it does on DOS. Every other character matches itself.
bool wildcard_match(std::string_view pattern, std::string_view name);

// True when the text holds '*' or '?'.
bool has_wildcards(std::string_view text);
