// Directory search on POSIX: readdir order, stat for the attributes.
#include "host/dir_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/dos_path.h"
#include "host/wildcard.h"

namespace {

// From the permission bits of the class the user falls in, not from
// access(): the attribute belongs to the file, and root may write anything.
bool writable_by_user(const struct stat& info) {
    if (info.st_uid == geteuid()) return (info.st_mode & S_IWUSR) != 0;
    if (info.st_gid == getegid()) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

unsigned attributes_of(const std::string& name, const struct stat& info) {
    unsigned attributes = 0;
    if (S_ISDIR(info.st_mode)) {
        attributes |= attr_directory;
    } else if (S_ISREG(info.st_mode)) {
        attributes |= attr_archive;
    } else {
        attributes |= attr_system;
    }
    if (name[0] == '.' && name != "." && name != "..") attributes |= attr_hidden;
    if (!writable_by_user(info)) attributes |= attr_read_only;
    return attributes;
}

}  // namespace

std::vector<DirEntry> search_directory(std::string_view directory, std::string_view pattern,
                                       unsigned attribute_mask) {
    std::vector<DirEntry> found;
    std::string prefix = host_path(directory);
    DIR* dir = opendir(prefix.empty() ? "." : prefix.c_str());
    if (dir == nullptr) return found;
    const unsigned optional_bits = attr_hidden | attr_system | attr_directory;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (!wildcard_match(pattern, name)) continue;
        std::string path = prefix + name;
        struct stat info {};
        // A dangling link cannot be followed; it is still an entry, of the
        // "neither file nor directory" kind.
        if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0) continue;
        DirEntry result;
        result.attributes = attributes_of(name, info);
        if ((result.attributes & optional_bits & ~attribute_mask) != 0) continue;
        result.name = std::move(name);
        result.size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uint64_t>(info.st_size);
        result.modified = info.st_mtime;
        found.push_back(std::move(result));
    }
    closedir(dir);
    return found;
}
