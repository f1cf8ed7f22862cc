// A directory of the host held open. Everything the emulated machine does in
// a directory it does relative to such a descriptor, one name at a time and
// never following a symbolic link, so that what the name of a directory
// leads to cannot change between the check and the use.
#pragma once

#include <memory>
#include <string>

#include <sys/stat.h>

// An open directory (O_PATH). Copies share the descriptor, which is closed
// with the last of them.
class HostDir {
  public:
    HostDir() = default;
    // Takes over `fd`; a negative one gives an empty HostDir.
    static HostDir adopt(int fd);
    int fd() const { return fd_ ? *fd_ : -1; }
    explicit operator bool() const { return fd_ != nullptr; }

  private:
    std::shared_ptr<const int> fd_;
};

// Opens the directory `name` inside `dir` without following a symbolic
// link. 0 or the errno of the failure (ENOTDIR for a link or a file).
int host_open_dir_at(const HostDir& dir, const std::string& name, HostDir& out);

// Opens entry `name` of `dir` with `flags` (O_NOFOLLOW and O_CLOEXEC
// added); an empty name opens `dir` itself. The descriptor, or -1 with
// errno set.
int host_open_at(const HostDir& dir, const std::string& name, int flags, mode_t mode = 0666);

// The status of entry `name` of `dir` (a link as itself); an empty name
// gives `dir`'s own. 0 or the errno.
int host_stat_at(const HostDir& dir, const std::string& name, struct stat& st);

// True when entry `name` of `dir` is a symbolic link.
bool host_is_link_at(const HostDir& dir, const std::string& name);

// DOS's read-only attribute for an entry whose status is `st`: the owner's
// write permission is missing, or the user may not write it (tested
// explicitly because a privileged host user may write anything and DOS
// programs still expect read-only files to be refused).
bool host_read_only_at(const HostDir& dir, const std::string& name, const struct stat& st);
