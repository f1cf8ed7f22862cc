// Paths and names as script steps give them: the blanks a script may pad
// them with, the doubled backslashes of its string escapes, the directory
// part a found name is appended to, and how long a path may grow.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest path the installer handles; a script text holds no more.
inline constexpr std::size_t path_limit = 80;

// `text` with every blank removed.
std::string without_blanks(std::string_view text);

// `text` upper-cased, with every blank removed.
std::string upper_without_blanks(std::string_view text);

// `text` with every run of backslashes made a single one.
std::string single_backslashes(std::string_view text);

// `path` cut to path_limit characters, then single_backslashes: the cut
// comes first, so a backslash beyond it is never seen.
std::string tidy_path(std::string_view path);

// The directory part of a DOS path, up to and including its last '\' or
// ':', so that a found name can be appended: "C:\TMP\*.*" gives "C:\TMP\",
// "A:*.*" gives "A:"; empty when it has neither.
std::string directory_of(std::string_view path);

// A file spec of COPY or EXTRACT split into its directory part (as
// directory_of gives it) and the rest.
struct SplitSpec {
    std::string directory;
    std::string name;       // before the first dot of the rest
    std::string extension;  // from the first dot on
};
SplitSpec split_spec(std::string_view spec);

// Whether COPY installs `name` into `destination`: the path it makes,
// destination + '\' + name, must fit in path_limit. The backslash counts,
// or copy_file's cut would install the file under a name one character
// short.
bool copy_path_fits(std::string_view destination, std::string_view name);

// Whether EXTRACT expands the archive whose name part (without directory
// and extension) is `archive_name` into `destination`: their lengths
// together at most path_limit. This guard measures no path that is made
// (each member's path is cut by the extraction itself) and so differs from
// COPY's; it is kept as it is because which archives a script's EXTRACT
// passes over is part of what the script does.
bool extract_path_fits(std::string_view destination, std::string_view archive_name);
