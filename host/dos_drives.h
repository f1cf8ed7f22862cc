// Drives and paths of the emulated DOS machine: how a DOS path
// ("C:\QORM\x.txt", "..\SUB", "A:SETUP.EXE") becomes a host path inside its
// drive's directory, the current drive, the current directory of every
// drive, and free disk space.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/host_dir.h"

// A DOS path resolved inside its drive. The directories on the way are held
// open, so an operation on the result acts on what the walk found and never
// looks up a host path again: `entry_dir` and `entry_name` are the last
// component itself (a symbolic link as the link), `target_dir` and
// `target_name` what it leads to (for a link that stays inside the drive,
// its target; otherwise the same entry). An empty name stands for its
// directory itself: the drive root, or a directory the walk entered (a path
// ending in '\', ".", "..", or the directory of dos_resolve_parent).
struct ResolvedPath {
    int drive = 0;                        // 1 = A:
    std::vector<std::string> components;  // below the drive root, as the host holds them
    std::string host_path;  // host root + "/" + components, for messages and tests only
    bool exists = false;    // the last component names an existing entry
    HostDir entry_dir;
    std::string entry_name;
    HostDir target_dir;
    std::string target_name;
};

// Resolves `dos_path` on the emulated drives. A drive letter with a colon
// chooses the drive (otherwise the current drive); a leading '\' or '/'
// starts at its root, anything else at the drive's current directory. Each
// component is matched case-insensitively against the host directory (an
// exact match wins; among several others the first in byte order); a last
// component that does not exist keeps the name as written. "." stays and
// ".." goes up, but never above the root. A symbolic link on the way is
// followed by the walk itself, name by name from its directory (at most 40
// links in one path), and only while it stays below the drive's root: an
// absolute target must begin with the root's own components (as
// configured or as the real directory), and ".." in a target goes back the
// way the host would, but never above the root (even to come back in).
// Results:
//   dos_ok; dos_invalid_drive (no such letter, or not mounted);
//   dos_drive_not_ready (the root is missing and cannot be made);
//   dos_path_not_found (a directory on the way is missing or not a
//   directory, ".." above the root, a wildcard or control character in a
//   directory name, a symbolic link that leads outside the drive's root or
//   nowhere);
//   dos_file_not_found (a wildcard in the last component).
// An empty path, or one that is only a drive ("C:"), names the current
// directory of that drive.
int dos_resolve(const std::string& dos_path, ResolvedPath& out);

// The same for the directory part only: `dos_path`'s last component is left
// unmatched and returned in `name` (used by searches, whose last component
// is a pattern). A path ending in '\' gives an empty name.
int dos_resolve_parent(const std::string& dos_path, ResolvedPath& dir, std::string& name);

// The host path of a DOS path, for messages; empty when dos_resolve fails.
// No file operation goes by this text.
std::string dos_host_path(const std::string& dos_path);

// The current drive (function 19h), 1 = A:.
int dos_current_drive();

// Makes `drive` current (function 0Eh). dos_invalid_drive when it is not
// mounted; the current drive is then unchanged.
int dos_select_drive(int drive);

// The current directory of `drive` (0 = current) as function 47h gives it:
// without drive and without leading backslash ("QORM\SUB"; "" in the root).
int dos_get_current_directory(int drive, std::string& dir);

// The current directory of the current drive with drive and colon:
// "C:\QORM", or "C:\" in the root.
std::string dos_current_path();

// Changes the current directory of the path's drive (function 3Bh); the
// current drive stays. dos_path_not_found when the path is not a directory.
int dos_chdir(const std::string& dos_path);

// Free bytes on `drive` (0 = current) as function 36h reports them: the host
// file system's space available to the user, at most 2,147,483,647, or the
// drive's configured override; -1 for a drive that is not mounted.
std::int64_t dos_free_space(int drive);

// Drive number of a letter ('a' or 'A' = 1); 0 for anything else.
int dos_drive_number(char letter);
