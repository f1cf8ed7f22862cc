// How a member name stored in an installer archive becomes the file name it
// is written under: the directory part is dropped and the rest is cut to
// DOS's 8.3 form. Shared by the installer and the archive tool.
#pragma once

#include <string>
#include <string_view>

// Characters of a stored member name that are kept; the rest are dropped.
inline constexpr std::size_t member_name_limit = 80;

// The file name a stored member name is written under: the name cut to
// member_name_limit characters, everything up to the last backslash or colon
// dropped, the part before the first dot cut to 8 characters and the part
// from the first dot on to 4 (the dot included). "SUB\FILE.TXT" gives
// "FILE.TXT", "LONGERNAME.TEXT" gives "LONGERNA.TEX".
std::string member_file_name(std::string_view stored_name);

// Whether a file name from member_file_name can be written as a plain file
// inside the destination directory: not empty, a name before the dot, at
// most one dot, no device name (CON, NUL, PRN, AUX, CLOCK$, COM1..COM9,
// LPT1..LPT9, with any extension), and only characters DOS allows in a file
// name (no control characters, blanks, / or any of "*+,:;<=>?[\]|).
bool is_plain_member_name(std::string_view file_name);
