// Paths and names as script steps give them: the blanks a script may pad
// them with, the doubled backslashes of its string escapes, and the
// directory part a temporary file is made in.
#pragma once

#include <string>
#include <string_view>

// `text` with every blank removed.
std::string without_blanks(std::string_view text);

// `path` cut to 80 characters, the longest path the installer handles, with
// every run of backslashes made a single one.
std::string tidy_path(std::string_view path);

// The directory part of a DOS path, up to and including its last '\' or
// ':'; empty when it has neither.
std::string directory_of(std::string_view path);
