// Directory search of the emulated DOS machine (find first / find next):
// a DOS path whose last component is a wildcard pattern, filtered by DOS
// attributes, entries in the order the host directory yields them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "host/dir_search.h"

// One entry found. Names are as the host holds them (never upper-cased or
// cut to 8.3), except the volume label, which is shown in DOS's 8.3 form.
struct DosFindEntry {
    std::string name;
    unsigned attributes = 0;  // attr_* bits of dir_search.h
    std::uint64_t size = 0;
    std::time_t modified = 0;
};

// The state between find first and find next (DOS keeps it in the DTA).
struct DosFindState {
    std::vector<DosFindEntry> entries;
    std::size_t next = 0;
};

// Find first (function 4Eh). `path` is a DOS path with a pattern as its last
// component ("C:\TMP\*.*", "*.TXT", "A:*.*"). Plain files are always found;
// hidden, system and directory entries only when their bit is in
// `attributes`; "." and ".." are never reported. When `attributes` is
// exactly attr_volume the search finds only the drive's volume label (from
// any directory of the drive), an 11-character label shown as 8
// characters, a full stop and 3; otherwise the volume bit is ignored.
// Results: dos_ok with the first entry, dos_no_more_files when nothing
// matches, and the codes of dos_resolve_parent for the directory.
int dos_find_first(const std::string& path, unsigned attributes, DosFindState& state,
                   DosFindEntry& entry);

// Find next (function 4Fh): dos_ok with the next entry, or dos_no_more_files.
int dos_find_next(DosFindState& state, DosFindEntry& entry);

// The volume label as a find shows it: up to 8 characters, then a full stop
// and the rest when the label is longer than 8.
std::string dos_label_find_name(const std::string& label);
