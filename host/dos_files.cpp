// Files and directories on the emulated drives. DOS's read-only attribute
// is the host's owner-write permission, tested here explicitly because a
// privileged host user may write anything and DOS programs still expect
// read-only files to be refused.
#include "host/dos_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/dir_search.h"
#include "host/dos_drives.h"
#include "host/dos_errors.h"
#include "host/dos_faults.h"
#include "host/dos_machine.h"

namespace {

int last_error() { return dos_error_from_errno(errno); }

bool read_only_mode(const struct stat& st, const std::string& host_path) {
    return (st.st_mode & S_IWUSR) == 0 || access(host_path.c_str(), W_OK) != 0;
}

// Opens `resolved` with `flags` and fills `file`.
int open_host(const ResolvedPath& resolved, int flags, DosFile& file) {
    int fd;
    do {
        fd = ::open(resolved.host_path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return last_error();
    file.fd = fd;
    file.drive = resolved.drive;
    file.host_path = resolved.host_path;
    return dos_ok;
}

// What an existing entry means for a call that would write it: only plain
// writable files may be written.
int check_writable(const ResolvedPath& resolved) {
    struct stat st;
    if (stat(resolved.host_path.c_str(), &st) != 0) return last_error();
    if (!S_ISREG(st.st_mode) || read_only_mode(st, resolved.host_path)) return dos_access_denied;
    return dos_ok;
}

int create_file(const std::string& path, DosFile& file, bool must_be_new) {
    file = DosFile{};
    if (int fault = dos_take_fault(DosFaultOp::create)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code == dos_file_not_found ? dos_path_not_found : code;
    if (resolved.components.empty()) return dos_access_denied;  // the root itself
    if (resolved.exists) {
        if (must_be_new) return dos_file_exists;
        if (int code = check_writable(resolved)) return code;
    }
    return open_host(resolved, O_RDWR | O_CREAT | (must_be_new ? O_EXCL : O_TRUNC), file);
}

}  // namespace

bool dos_host_read_only(const std::string& host_path) {
    struct stat st;
    return stat(host_path.c_str(), &st) == 0 && read_only_mode(st, host_path);
}

int dos_open(const std::string& path, DosAccess access, DosFile& file) {
    file = DosFile{};
    if (int fault = dos_take_fault(DosFaultOp::open)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code;
    if (!resolved.exists) return dos_file_not_found;
    struct stat st;
    if (stat(resolved.host_path.c_str(), &st) != 0) return last_error();
    // Directories, devices and pipes are no files to DOS; opening a pipe
    // would also block the installer.
    if (!S_ISREG(st.st_mode)) return dos_access_denied;
    int flags = O_RDONLY;
    if (access != DosAccess::read_only) {
        if (read_only_mode(st, resolved.host_path)) return dos_access_denied;
        flags = access == DosAccess::write_only ? O_WRONLY : O_RDWR;
    }
    return open_host(resolved, flags, file);
}

int dos_create(const std::string& path, DosFile& file, unsigned attributes) {
    int code = create_file(path, file, false);
    if (code == dos_ok && (attributes & attr_read_only)) {
        struct stat st;
        if (fstat(file.fd, &st) == 0) fchmod(file.fd, st.st_mode & 07555);
    }
    return code;
}

int dos_create_new(const std::string& path, DosFile& file) { return create_file(path, file, true); }

int dos_create_temp(const std::string& directory, DosFile& file, std::string& dos_path) {
    file = DosFile{};
    dos_path.clear();
    if (int fault = dos_take_fault(DosFaultOp::create)) return fault;
    ResolvedPath dir;
    if (int code = dos_resolve(directory, dir)) return code == dos_file_not_found ? dos_path_not_found : code;
    struct stat st;
    if (!dir.exists || stat(dir.host_path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return dos_path_not_found;
    std::string prefix = directory;
    if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/' && prefix.back() != ':')
        prefix += '\\';
    // Names of eight hexadecimal digits, as DOS makes them; the counter and
    // the process id keep two installers in one directory apart.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char name[16];
        unsigned value = (static_cast<unsigned>(getpid()) << 12) ^ (++counter * 2654435761u);
        std::snprintf(name, sizeof name, "%08X", value);
        ResolvedPath target = dir;
        target.components.push_back(name);
        target.host_path += (target.host_path.back() == '/' ? "" : "/") + std::string(name);
        int code = open_host(target, O_RDWR | O_CREAT | O_EXCL, file);
        if (code == dos_ok) {
            dos_path = prefix + name;
            return dos_ok;
        }
        if (code != dos_access_denied) return code;  // EEXIST maps to access denied: try again
        if (access(dir.host_path.c_str(), W_OK) != 0) return code;
    }
    return dos_access_denied;
}

int dos_read(DosFile& file, void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    if (!file.is_open()) return dos_invalid_handle;
    if (int fault = dos_take_fault(DosFaultOp::read)) return fault;
    ssize_t n;
    do {
        n = ::read(file.fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return last_error();
    got = static_cast<std::size_t>(n);
    return dos_ok;
}

int dos_write(DosFile& file, const void* buffer, std::size_t size, std::size_t& written) {
    written = 0;
    if (!file.is_open()) return dos_invalid_handle;
    if (int fault = dos_take_fault(DosFaultOp::write)) return fault;
    if (size == 0) {
        // A DOS write of no bytes sets the file's end at the position.
        off_t here = lseek(file.fd, 0, SEEK_CUR);
        if (here < 0 || ftruncate(file.fd, here) != 0) return last_error();
        return dos_ok;
    }
    const char* bytes = static_cast<const char*>(buffer);
    while (written < size) {
        ssize_t n = ::write(file.fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int code = last_error();
            return code == dos_ok ? dos_disk_full : code;
        }
        // A write that stores nothing is a full disk, as DOS reports it.
        if (n == 0) return dos_disk_full;
        written += static_cast<std::size_t>(n);
    }
    return dos_ok;
}

int dos_seek(DosFile& file, std::int64_t offset, DosSeek origin, std::int64_t& position) {
    position = 0;
    if (!file.is_open()) return dos_invalid_handle;
    int whence = origin == DosSeek::from_start ? SEEK_SET
                 : origin == DosSeek::from_current ? SEEK_CUR
                                                   : SEEK_END;
    off_t at = lseek(file.fd, static_cast<off_t>(offset), whence);
    if (at < 0) return last_error();
    position = at;
    return dos_ok;
}

int dos_close(DosFile& file) {
    if (!file.is_open()) return dos_invalid_handle;
    int result = ::close(file.fd);
    int code = result == 0 ? dos_ok : last_error();
    file = DosFile{};
    return code;
}

int dos_get_file_time(const DosFile& file, DosFileTime& time) {
    time = DosFileTime{};
    if (!file.is_open()) return dos_invalid_handle;
    struct stat st;
    if (fstat(file.fd, &st) != 0) return last_error();
    time.seconds = st.st_mtim.tv_sec;
    time.nanoseconds = static_cast<std::int32_t>(st.st_mtim.tv_nsec);
    return dos_ok;
}

int dos_set_file_time(const DosFile& file, const DosFileTime& time) {
    if (!file.is_open()) return dos_invalid_handle;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(time.seconds);
    times[1].tv_nsec = time.nanoseconds;
    if (futimens(file.fd, times) != 0) return last_error();
    return dos_ok;
}

int dos_copy_permissions(const DosFile& from, const DosFile& to) {
    if (!from.is_open() || !to.is_open()) return dos_invalid_handle;
    struct stat st;
    if (fstat(from.fd, &st) != 0) return last_error();
    // The copy stays writable for its owner: DOS gives a copy no read-only
    // attribute, and one that had it would refuse the next copy over it.
    if (fchmod(to.fd, (st.st_mode & 0777) | S_IWUSR) != 0) return last_error();
    return dos_ok;
}

int dos_get_attributes(const std::string& path, unsigned& attributes) {
    attributes = 0;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code;
    if (!resolved.exists) return dos_file_not_found;
    struct stat st;
    if (stat(resolved.host_path.c_str(), &st) != 0 && lstat(resolved.host_path.c_str(), &st) != 0)
        return last_error();
    if (S_ISDIR(st.st_mode))
        attributes |= attr_directory;
    else if (S_ISREG(st.st_mode))
        attributes |= attr_archive;
    else
        attributes |= attr_system;
    if (!resolved.components.empty() && resolved.components.back()[0] == '.')
        attributes |= attr_hidden;
    if (read_only_mode(st, resolved.host_path)) attributes |= attr_read_only;
    return dos_ok;
}

int dos_set_attributes(const std::string& path, unsigned attributes) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code;
    if (!resolved.exists) return dos_file_not_found;
    struct stat st;
    if (stat(resolved.host_path.c_str(), &st) != 0) return last_error();
    mode_t mode = st.st_mode & 07777;
    mode = (attributes & attr_read_only) ? (mode & ~0222) : (mode | S_IWUSR);
    if (chmod(resolved.host_path.c_str(), mode) != 0) return last_error();
    return dos_ok;
}

int dos_delete(const std::string& path) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code;
    if (!resolved.exists) return dos_file_not_found;
    struct stat st;
    if (lstat(resolved.host_path.c_str(), &st) != 0) return last_error();
    if (S_ISDIR(st.st_mode)) return dos_access_denied;
    if (!S_ISLNK(st.st_mode) && read_only_mode(st, resolved.host_path)) return dos_access_denied;
    if (unlink(resolved.host_path.c_str()) != 0) return last_error();
    return dos_ok;
}

namespace {

int rename_checked(const std::string& from, const std::string& to, bool replace) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath source, target;
    if (int code = dos_resolve(from, source)) return code;
    if (int code = dos_resolve(to, target)) return code == dos_file_not_found ? dos_path_not_found : code;
    if (source.drive != target.drive) return dos_not_same_device;
    if (!source.exists) return dos_file_not_found;
    if (source.components.empty() || target.components.empty()) return dos_access_denied;
    if (target.exists) {
        if (!replace) return dos_access_denied;
        if (int code = check_writable(target)) return code;
    }
    if (::rename(source.host_path.c_str(), target.host_path.c_str()) != 0) return last_error();
    return dos_ok;
}

}  // namespace

int dos_rename(const std::string& from, const std::string& to) {
    return rename_checked(from, to, false);
}

int dos_replace_file(const std::string& from, const std::string& to) {
    return rename_checked(from, to, true);
}

int dos_mkdir(const std::string& path) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code == dos_file_not_found ? dos_path_not_found : code;
    if (resolved.exists) return dos_access_denied;
    if (::mkdir(resolved.host_path.c_str(), 0777) != 0) return last_error();
    return dos_ok;
}

int dos_rmdir(const std::string& path) {
    if (int fault = dos_take_fault(DosFaultOp::dir)) return fault;
    ResolvedPath resolved;
    if (int code = dos_resolve(path, resolved)) return code == dos_file_not_found ? dos_path_not_found : code;
    if (!resolved.exists) return dos_path_not_found;
    struct stat st;
    if (lstat(resolved.host_path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dos_path_not_found;
    if (resolved.components.empty()) return dos_access_denied;
    // DOS refuses to remove the current directory of a drive (or one of
    // its ancestors), which would leave the drive standing nowhere.
    const std::vector<std::string>& current = dos_machine().drives[resolved.drive - 1].current_dir;
    if (current.size() >= resolved.components.size() &&
        std::equal(resolved.components.begin(), resolved.components.end(), current.begin()))
        return dos_access_denied;
    if (::rmdir(resolved.host_path.c_str()) != 0) return last_error();
    return dos_ok;
}
