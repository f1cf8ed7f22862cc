// Open directories and the calls made relative to them.
#include "host/host_dir.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

// The deleter of the shared pointer closes the descriptor, so the caller must not close `fd` after
// handing it over.
HostDir HostDir::adopt(int fd) {
    HostDir dir;
    if (fd >= 0)
        dir.fd_ = std::shared_ptr<const int>(new int(fd), [](const int* p) {
            ::close(*p);
            delete p;
        });
    return dir;
}

int host_open_dir_at(const HostDir& dir, const std::string& name, HostDir& out) {
    int fd;
    do {
        // An O_PATH descriptor cannot be read from; it serves as the base for further calls. An
        // empty HostDir passes -1, which makes a relative name fail with EBADF.
        fd = openat(dir.fd(), name.empty() ? "." : name.c_str(),
                    O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    // Set only on success, so a failed call leaves `out` as it was.
    out = HostDir::adopt(fd);
    return 0;
}

int host_open_at(const HostDir& dir, const std::string& name, int flags, mode_t mode) {
    int fd;
    do {
        // A symbolic link as the entry makes the call fail instead of opening its target. `mode`
        // matters only when `flags` ask for a file to be created.
        fd = openat(dir.fd(), name.empty() ? "." : name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC,
                    mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int host_stat_at(const HostDir& dir, const std::string& name, struct stat& st) {
    // fstatat refuses an empty name without a special flag, so the directory's own status comes
    // from fstat.
    int result = name.empty() ? fstat(dir.fd(), &st)
                              : fstatat(dir.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
    return result == 0 ? 0 : errno;
}

bool host_is_link_at(const HostDir& dir, const std::string& name) {
    struct stat st;
    return !name.empty() && host_stat_at(dir, name, st) == 0 && S_ISLNK(st.st_mode);
}

bool host_read_only_at(const HostDir& dir, const std::string& name, const struct stat& st) {
    if ((st.st_mode & S_IWUSR) == 0) return true;
    // Any failure of the call counts as read-only, not only a refused permission.
    return faccessat(dir.fd(), name.empty() ? "." : name.c_str(), W_OK, AT_SYMLINK_NOFOLLOW) != 0;
}
