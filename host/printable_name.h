// Names from files and archives as a tool may print them: a member or file
// name can hold any byte, and printed raw an ESC sequence in it would clear
// the terminal or set its title.
#pragma once

#include <string>
#include <string_view>

namespace host {

// `name` with every byte that a terminal would not simply show written as
// \xHH (two lower-case hex digits): control bytes (0x00..0x1F, 0x7F), the
// C1 controls U+0080..U+009F, and bytes that are not part of a well-formed
// UTF-8 sequence (overlong forms and surrogates included). Everything else,
// the backslash too, stays as it is, so a plain name prints unchanged.
std::string printable_name(std::string_view name);

}  // namespace host
