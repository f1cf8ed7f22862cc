// Text for output that must be UTF-8 (JSON, Graphviz) from bytes that may be
// anything: names of files and headers are bytes on this host, and sources
// from older systems hold bytes of other code pages.
#pragma once

#include <string>
#include <string_view>

// The text with every valid UTF-8 sequence kept as it is and every other
// byte from 0x80 up taken as the Latin-1 character of the same value (U+0080
// to U+00FF), written as UTF-8. Bytes below 0x80 stay. Returns the text
// itself when nothing needs changing, else a view of `room`.
std::string_view utf8_text(std::string_view text, std::string& room);
