// DOS-style path texts on a POSIX host: splitting a path into its drive,
// directory, name and extension, and turning a DOS path into one the host
// can open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The four parts of a path. Concatenating drive + directory + name +
// extension gives back the text that was split.
struct DosPath {
    std::string drive;      // "C:" or empty; a letter followed by a colon
    std::string directory;  // everything up to and including the last '\' or '/'
    std::string name;       // the file name without its extension
    std::string extension;  // from the last '.' of the file name on, e.g. ".c"
};

// Splits a path. Both '\' and '/' separate directories; the drive is taken
// only when the text starts with a letter and a colon. The extension starts
// at the last dot of the file name part, except that "." and ".." are names
// without extension.
DosPath split_dos_path(std::string_view path);

// The non-empty parts of `text` between any of the `separators`, in order:
// "\a//b\" split at "\/" gives "a" and "b". DOS paths split at both
// slashes, host paths at '/' alone (a host name may hold a '\').
std::vector<std::string> split_components(std::string_view text, std::string_view separators);

// The text the host opens for a DOS path: every '\' becomes '/' and a leading
// drive letter with its colon is dropped (this host has one tree, so "C:x.c"
// names x.c of the current directory and "C:\inc\" names /inc/).
std::string host_path(std::string_view dos_path);
