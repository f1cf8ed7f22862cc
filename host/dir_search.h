// Directory search with DOS semantics: a wildcard pattern, an attribute mask
// and entries reported with DOS attribute bits, in the order the host
// directory yields them.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// DOS attribute bits as this host derives them.
inline constexpr unsigned attr_read_only = 0x01;  // no write permission for the user's class
inline constexpr unsigned attr_hidden = 0x02;     // name begins with '.' (not "." or "..")
inline constexpr unsigned attr_system = 0x04;     // neither a regular file nor a directory
inline constexpr unsigned attr_volume = 0x08;     // never set by the host (no volume labels)
inline constexpr unsigned attr_directory = 0x10;  // a directory
inline constexpr unsigned attr_archive = 0x20;    // set on every regular file

struct DirEntry {
    std::string name;  // as the host holds it: never upper-cased, never cut
    unsigned attributes = 0;
    std::uint64_t size = 0;    // 0 for directories
    std::time_t modified = 0;  // modification time
};

// Searches one directory for the entries whose names match the wildcard
// pattern (see wildcard.h). `directory` is a DOS path prefix as a user types
// it ("", "src/", "C:\inc\"); empty means the current directory. As DOS
// find-first does, plain files (read-only and archive included) are always
// reported, and hidden, system and directory entries only when their bit is
// in `attribute_mask`. An unreadable or missing directory gives no entries.
std::vector<DirEntry> search_directory(std::string_view directory, std::string_view pattern,
                                       unsigned attribute_mask);
